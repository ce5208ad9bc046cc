// SPDX-License-Identifier: MIT
// RFormat and number reading per call, against the C library's own
// conversions of the same values in the same run: snprintf("%.15g") for the
// shown pressure, strtod for a box's text.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_harness.h"
#include "model/number_text.h"
#include "model/pressure.h"

namespace {

// Pressures the window shows: hPa, atm and mm Hg values from a slider sweep
// of water and mercury, and the small ones that take the exponent form.
std::vector<double> shownPressures()
{
    std::vector<double> values;
    for (int position = 1; position <= 500; position += 7) {
        const double depth = position / 100.0;
        for (double density : {1.0, 13.546}) {
            const double p = HydrostaticPressure(density, depth, 9.81);
            values.push_back(p);
            values.push_back(ConvertPressure(p, "hPa", "atm"));
            values.push_back(ConvertPressure(p, "hPa", "mm Hg"));
        }
    }
    return values;
}

// Texts the boxes hold: densities, depths written back with two decimals,
// shown pressures, and a few typed ones.
std::vector<std::string> boxTexts(const std::vector<double> &pressures)
{
    std::vector<std::string> texts
            = {"1", "0.998", "1.026", "0.789", "13.546", " 2 ", "1e3", "4.905"};
    for (int position = 0; position <= 500; position += 13)
        texts.push_back(FixedNumberText(position / 100.0, 2));
    for (std::size_t i = 0; i < pressures.size(); i += 5)
        texts.push_back(RFormat(pressures[i], 3));
    return texts;
}

} // namespace

int main()
{
    const int rounds = bench::rounds(15);
    const std::vector<double> pressures = shownPressures();
    const std::vector<std::string> texts = boxTexts(pressures);

    std::size_t i = 0;
    auto rformat = [&] {
        const std::string text = RFormat(pressures[i], 3);
        bench::keep(text.size());
        i = (i + 1) % pressures.size();
    };
    std::size_t j = 0;
    auto printf15g = [&] {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.15g", pressures[j]);
        const std::string text(buffer);
        bench::keep(text.size());
        j = (j + 1) % pressures.size();
    };
    std::size_t k = 0;
    auto read = [&] {
        bench::keep(ReadNumber(texts[k]));
        k = (k + 1) % texts.size();
    };
    std::size_t m = 0;
    auto strtod = [&] {
        bench::keep(std::strtod(texts[m].c_str(), nullptr));
        m = (m + 1) % texts.size();
    };

    std::printf("number texts: %zu pressures, %zu box texts, %d rounds per side\n",
                pressures.size(), texts.size(), rounds);
    const bench::Figures format = bench::compare(rformat, printf15g, rounds);
    bench::print("RFormat(p, 3) vs snprintf %.15g", "ns", format.ours, format.baseline, 3.0);
    const bench::Figures reading = bench::compare(read, strtod, rounds);
    bench::print("ReadNumber vs strtod", "ns", reading.ours, reading.baseline, 3.0);
    return 0;
}
