#include "money.h"

// Placeholder so that code using Money links while the money rules are built.
Money::Money(long double value) : value_(value) {}
