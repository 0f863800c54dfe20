/*
 * Runs the linked GoogleTest tests with a QApplication alive and font substitutes installed
 * beforehand.
 */
#include <QApplication>

#include <gtest/gtest.h>

#include "Application.h"
#include "Fonts.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    Application.Title = QStringLiteral("Tronvale");
    InstallFontSubstitutes();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
