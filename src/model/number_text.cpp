#include "model/number_text.h"

#include <stdexcept>

// Not built yet: the number forms arrive with the numeric core.
namespace {
char gDecimal = '.';
char gThousands = ',';
}  // namespace
void SetNumberSeparators(char decimal, char thousands) { gDecimal = decimal; gThousands = thousands; }
char DecimalSeparator() { return gDecimal; }
char ThousandsSeparator() { return gThousands; }
std::string GeneralNumberText(double) { throw std::logic_error("not built"); }
std::string ExponentNumberText(double, int) { throw std::logic_error("not built"); }
std::string FixedNumberText(double, int) { throw std::logic_error("not built"); }
double ReadNumber(const std::string&) { throw std::logic_error("not built"); }
