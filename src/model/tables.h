// SPDX-License-Identifier: MIT
// The facts the lesson is made of, each written once: the liquids of the list
// and the pressure units of the menu. The stored layout carries the same names
// as the list's items and the unit items, and tests hold the two equal.
// Standard C++ only.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// The liquids of the list, in the list's order: the name each entry shows and
// the density a pick writes into the density box.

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

// The pressure units, in the menu's order. The first is the unit of every
// calculation ([hPa]) and the one shown while no other is marked.
//
// A conversion is one multiplication or one division by a constant, as
// written: 760 mm Hg shows as 1013.0000000000001 hPa, as it always has, and a
// unit reached by way of hPa would round twice.
struct Conversion
{
    enum class Step { None, Multiply, Divide };
    Step step = Step::None;
    double by = 1;
};

inline constexpr std::size_t kUnitCount = 3;

struct PressureUnit
{
    std::string_view name;     // the item's caption, sPUnit and the unit label
    std::string_view menuItem; // the object name of the item that chooses it
    // A value in this unit expressed in each unit of the table, by its place;
    // the entry for the unit itself is never read.
    std::array<Conversion, kUnitCount> to;
    // Expressed in a unit whose name is none of the table's.
    Conversion otherwise;
};

inline constexpr double kHPaToMmHg = 760.0 / 1013.0;
inline constexpr double kMmHgToHPa = 1013.0 / 760.0;

// One unit a line, with its conversions to the others in the table's order.
// clang-format off
inline constexpr std::array<PressureUnit, kUnitCount> kPressureUnits = {{
        {"hPa",   "mOptionsPressure1",
         {{{}, {Conversion::Step::Divide, 1013}, {Conversion::Step::Multiply, kHPaToMmHg}}},
         {Conversion::Step::Multiply, kHPaToMmHg}},
        {"atm",   "mOptionsPressure2",
         {{{Conversion::Step::Multiply, 1013}, {}, {Conversion::Step::Multiply, 760}}},
         {Conversion::Step::Multiply, 760}},
        {"mm Hg", "mOptionsPressure3",
         {{{Conversion::Step::Multiply, kMmHgToHPa}, {Conversion::Step::Divide, 760}, {}}},
         {Conversion::Step::Divide, 760}},
}};
// clang-format on

// The table's place of the unit of that name, -1 where there is none.
constexpr int unitIndex(std::string_view name)
{
    for (std::size_t i = 0; i < kPressureUnits.size(); ++i) {
        if (kPressureUnits[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

// A name that is none of the table's converts from there as "mm Hg" does.
inline constexpr int kUnitOfOtherNames = unitIndex("mm Hg");
static_assert(kUnitOfOtherNames >= 0);
