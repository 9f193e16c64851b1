// The hourglass (wait) cursor over the whole program while a long operation runs.
#pragma once

namespace zarvel {

/// Shows the wait cursor from construction until restore() or destruction, whichever
/// comes first; the cursor that was shown before comes back.
class WaitCursor {
  public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

    void restore();
    bool active() const { return m_active; }

  private:
    bool m_active = true;
};

}  // namespace zarvel
