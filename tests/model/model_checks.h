// Small helpers shared by the model tests: exact comparison of doubles (Qt's
// QCOMPARE on doubles is fuzzy), the two separator settings, and catching the
// model's errors with their exact type and message.
#pragma once

#include <QByteArray>
#include <QTest>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "model/number_text.h"

namespace model_checks {

// The two settings every number text is tried under: "." with "," (English)
// and "," with "." (German).
struct Separators {
    char decimal;
    char thousands;
    const char* name;
};
inline constexpr Separators kPointComma{'.', ',', "point"};
inline constexpr Separators kCommaPoint{',', '.', "comma"};
inline constexpr Separators kBothSettings[] = {kPointComma, kCommaPoint};

// A text written with "." as the decimal separator, as it reads under s.
inline QByteArray WithSeparator(QByteArray text, const Separators& s)
{
    return text.replace('.', s.decimal);
}

// Same double, bit for bit, except that any NaN equals any NaN.
inline bool SameDouble(double a, double b)
{
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

inline QByteArray Show(double x)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17g%s", x, std::signbit(x) && x == 0 ? " (negative zero)" : "");
    return buffer;
}

// What a call threw: the exception's dynamic type and its message. The message
// is read to the length of the expected one when that is longer, so that a
// conversion error quoting a text with NUL bytes is compared byte for byte:
// a standard exception keeps the whole std::string it was built from.
struct Thrown {
    bool threw = false;
    bool standard = false;
    const std::type_info* type = nullptr;
    QByteArray message;
};

template <typename Call>
Thrown Catch(Call call, qsizetype expectedLength)
{
    Thrown result;
    try {
        call();
    } catch (const std::exception& e) {
        result.threw = true;
        result.standard = true;
        result.type = &typeid(e);
        const qsizetype length = static_cast<qsizetype>(std::strlen(e.what()));
        result.message = QByteArray(e.what(), length < expectedLength ? expectedLength : length);
    } catch (...) {
        result.threw = true;
    }
    return result;
}

}  // namespace model_checks

#define MODEL_COMPARE_DOUBLE(actual, expected)                                                    \
    do {                                                                                         \
        const double modelActual_ = (actual);                                                    \
        const double modelExpected_ = (expected);                                                \
        QVERIFY2(model_checks::SameDouble(modelActual_, modelExpected_),                         \
                 (model_checks::Show(modelActual_) + " instead of " + model_checks::Show(modelExpected_)) \
                     .constData());                                                              \
    } while (false)

// The call must throw exactly ExpectedType (a standard exception) with exactly
// the message given.
#define MODEL_EXPECT_ERROR(call, ExpectedType, expectedMessage)                                   \
    do {                                                                                         \
        const QByteArray expected_(expectedMessage);                                             \
        const model_checks::Thrown thrown_ =                                                     \
            model_checks::Catch([&] { (void)(call); }, expected_.size());                        \
        QVERIFY2(thrown_.threw, "no error was raised");                                          \
        QVERIFY2(thrown_.standard, "the error is not a std::exception");                         \
        QVERIFY2(*thrown_.type == typeid(ExpectedType),                                          \
                 (QByteArray("error type ") + thrown_.type->name()).constData());               \
        QCOMPARE(thrown_.message, expected_);                                                    \
    } while (false)
