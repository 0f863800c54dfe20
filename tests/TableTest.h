#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "Random.h"
#include "StartUp.h"
#include "TestSupport.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Ver.h"

// Tests of the windows: a fresh working folder holding the pictures, and the program-wide
// state as a freshly loaded program holds it before its windows exist.
class TableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Bet = 0;
        FirstDeal = false;
        Deck.ClearDealt();
    }

    // The three windows as the main routine makes them; then the deal is made exact.
    std::unique_ptr<TForm1> Open()
    {
        CreateForms();
        std::unique_ptr<TForm1> form(Form1);
        SeedRandom(0);
        return form;
    }

    TableFolder folder;
};
