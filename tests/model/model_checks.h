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
struct Separators
{
    char decimal;
    char thousands;
    const char *name;
};
inline constexpr Separators kPointComma {'.', ',', "point"};
inline constexpr Separators kCommaPoint {',', '.', "comma"};
inline constexpr Separators kBothSettings[] = {kPointComma, kCommaPoint};

// A text written with "." as the decimal separator, as it reads under s.
inline QByteArray withSeparator(QByteArray text, const Separators &s)
{
    return text.replace('.', s.decimal);
}

// Same double, bit for bit, except that any NaN equals any NaN.
inline bool sameDouble(double a, double b)
{
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

inline QByteArray Show(double x)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17g%s", x,
                  std::signbit(x) && x == 0 ? " (negative zero)" : "");
    return buffer;
}

// What a call threw: the exception's dynamic type and its message. The message
// is read to the length of the expected one when that is longer, so that a
// conversion error quoting a text with NUL bytes is compared byte for byte:
// a standard exception keeps the whole std::string it was built from.
struct Thrown
{
    bool threw = false;
    bool standard = false;
    const std::type_info *type = nullptr;
    QByteArray message;
};

template <typename Call>
Thrown catchThrown(Call call, qsizetype expectedLength)
{
    Thrown result;
    try {
        call();
    } catch (const std::exception &e) {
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

} // namespace model_checks

#define MODEL_COMPARE_DOUBLE(actual, expected) \
    do { \
        const double m_modelActual = (actual); \
        const double m_modelExpected = (expected); \
        QVERIFY2(model_checks::sameDouble(m_modelActual, m_modelExpected), \
                 (model_checks::Show(m_modelActual) + " instead of " \
                  + model_checks::Show(m_modelExpected)) \
                         .constData()); \
    } while (false)

// The call must throw exactly ExpectedType (a standard exception) with exactly
// the message given.
#define MODEL_EXPECT_ERROR(call, ExpectedType, expectedMessage) \
    do { \
        const QByteArray m_expected(expectedMessage); \
        const model_checks::Thrown m_thrown \
                = model_checks::catchThrown([&] { (void)(call); }, m_expected.size()); \
        QVERIFY2(m_thrown.threw, "no error was raised"); \
        QVERIFY2(m_thrown.standard, "the error is not a std::exception"); \
        QVERIFY2(*m_thrown.type == typeid(ExpectedType), \
                 (QByteArray("error type ") + m_thrown.type->name()).constData()); \
        QCOMPARE(m_thrown.message, m_expected); \
    } while (false)
