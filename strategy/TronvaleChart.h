#pragma once

#include "Strategy.h"
#include "TronvaleRules.h"

// This machine's chart of at most 40 lines with its exact return and best play's, as the
// generator made it; shipped with the game so that it is on screen at once (a test makes
// it again and compares).
struct ShippedChart {
    odds::Chart chart;
    odds::Fraction returned;
    odds::Fraction best;
};
const ShippedChart &TronvaleChart();
