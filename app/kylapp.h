// The application object: starts the main window and runs the message loop.
#pragma once

#include <QString>
#include <memory>

namespace zarvel {

class TZarvel;

/// The one application object, named "Kyl".
class TKyl {
  public:
    explicit TKyl(const QString& name);
    ~TKyl();

    /// Creates the main window on the template ZARVEL.
    void InitMainWindow();
    /// Shows the main window and runs until it is closed; returns the exit status.
    int Run();
    TZarvel* mainWindow() const { return m_main.get(); }

  private:
    std::unique_ptr<TZarvel> m_main;
};

}  // namespace zarvel
