// The liquids of the list, in the list's order: the name each entry shows and
// the density a pick writes into the density box. This is the one place they
// are written; the stored layout carries the same names as the list's items,
// and a test holds the two equal. Standard C++ only.
#pragma once

#include <array>
#include <string_view>

struct Liquid
{
    std::string_view name;
    double density; // [g/cm³]
};

// One entry a line, so that adding a liquid is one line here.
// clang-format off
inline constexpr std::array kLiquids = {
        Liquid {"--Custom--", 0}, // no density of its own: the user types one
        Liquid {"Water", 1},      // a stand-in: the window's water setting at the pick
        Liquid {"Sea water", 1.026},
        Liquid {"Alcohol", 0.789},
        Liquid {"Benzene", 0.879},
        Liquid {"Chloroform", 1.489},
        Liquid {"Hexane", 0.655},
        Liquid {"Mercury", 13.546},
};
// clang-format on

// The list index of the entry of that name, -1 where there is none.
constexpr int liquidIndex(std::string_view name)
{
    for (std::size_t i = 0; i < kLiquids.size(); ++i) {
        if (kLiquids[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

inline constexpr int kCustomIndex = liquidIndex("--Custom--");
inline constexpr int kWaterIndex = liquidIndex("Water");
static_assert(kCustomIndex == 0, "the list opens with the entry for a typed density");
static_assert(kWaterIndex > kCustomIndex);
