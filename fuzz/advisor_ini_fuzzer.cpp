// Any bytes as the Advisor's "Advisor.ini": what is read is in range, what is written reads
// back as itself, and the file written is small whatever it held.

#include <QFileInfo>

#include <cstdint>

#include "FuzzCheck.h"
#include "FuzzFolder.h"
#include "Trainer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString path = PutInput("advisor_ini_fuzzer", trainer::SettingsFileName, data, size);
    const trainer::Warning warning = trainer::ReadWarning(path);
    Check(warning.hundredths >= 0 && warning.hundredths <= 100, "advisor_ini_fuzzer", "a threshold out of range");
    const trainer::WindowState state = trainer::ReadWindowState(path);
    Check(state.page >= 0 && state.page < 100, "advisor_ini_fuzzer", "a page out of range");
    if (state.place)
        Check(state.place->width() > 0 && state.place->height() > 0 && state.place->width() <= 100000
                  && state.place->height() <= 100000,
              "advisor_ini_fuzzer", "a place out of range");

    // Kept, then read back: the other group stays as it was read, the file small.
    const trainer::Warning changed{!warning.on, (warning.hundredths + 7) % 101};
    Check(trainer::WriteWarning(path, changed) == kept::Trouble::None, "advisor_ini_fuzzer", "not written");
    const trainer::Warning again = trainer::ReadWarning(path);
    Check(again.on == changed.on && again.hundredths == changed.hundredths, "advisor_ini_fuzzer",
          "a warning written does not read back");
    const trainer::WindowState stateAgain = trainer::ReadWindowState(path);
    Check(stateAgain.open == state.open && stateAgain.page == state.page && stateAgain.place == state.place,
          "advisor_ini_fuzzer", "the window's state changed with the warning");
    Check(QFileInfo(path).size() < 256, "advisor_ini_fuzzer", "the file written is not small");
    return 0;
}
