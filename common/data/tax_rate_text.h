#pragma once
// The tax rate's text in SHOPDATA.EVC: two decimals, as the file's form has it, unless the
// rate holds more that matter; then as many decimals as it takes to read back as the same
// rate. A rate of 8.875 is written as 8.875: written as 8.88 it would change the next
// day's tax.

#include <string>

#include "common/data/money.h"

std::string TaxRateText(Money rate);
