// zarvel-calc's handling of SIGINT and SIGTERM: the pending temporary file of --output goes.
#pragma once

namespace zarvel {

/// Installs handlers for SIGINT and SIGTERM (those not ignored when the program started)
/// that remove the temporary file writeFileWhole is writing, if any, and then end the
/// program by the same signal. For zarvel-calc's main only: a library installs no handlers.
void removeTemporaryFileOnInterrupt();

}  // namespace zarvel
