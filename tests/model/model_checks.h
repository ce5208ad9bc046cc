// SPDX-License-Identifier: MIT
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

// What a call threw: the exception's dynamic type and its message.
struct Thrown
{
    bool threw = false;
    bool standard = false;
    const std::type_info *type = nullptr;
    QByteArray message;
};

// what() promises a null-terminated string and nothing beyond it: how long the
// text behind it is cannot be asked, so nothing past the first NUL is read,
// whatever the expected message is. The error report shows the same text.
template <typename Call>
Thrown catchThrown(Call call)
{
    Thrown result;
    try {
        call();
    } catch (const std::exception &e) {
        result.threw = true;
        result.standard = true;
        result.type = &typeid(e);
        result.message = QByteArray(e.what());
    } catch (...) {
        result.threw = true;
    }
    return result;
}

// The part of an expected message that what() can show: up to its first NUL
// (a quoted text may hold one).
inline QByteArray shownMessage(const QByteArray &message)
{
    const qsizetype nul = message.indexOf('\0');
    return nul < 0 ? message : message.left(nul);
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
        const model_checks::Thrown m_thrown = model_checks::catchThrown([&] { (void)(call); }); \
        QVERIFY2(m_thrown.threw, "no error was raised"); \
        QVERIFY2(m_thrown.standard, "the error is not a std::exception"); \
        QVERIFY2(*m_thrown.type == typeid(ExpectedType), \
                 (QByteArray("error type ") + m_thrown.type->name()).constData()); \
        QCOMPARE(m_thrown.message, model_checks::shownMessage(m_expected)); \
    } while (false)
