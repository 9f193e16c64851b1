// The system beep, and a count of beeps for tests.
#pragma once

namespace zarvel {

/// Sounds the system beep.
void systemBeep();
/// How many times systemBeep() was called in this process.
int systemBeeps();

}  // namespace zarvel
