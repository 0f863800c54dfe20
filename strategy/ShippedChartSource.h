#pragma once

#include <string>

// The source of strategy/TronvaleChart.cpp for the chart the engine makes today: this game's
// chart of at most 40 lines and its exact figures.
std::string ShippedChartSource();
