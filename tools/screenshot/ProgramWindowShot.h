#pragma once

#include <functional>
#include <string>
#include <vector>

class QImage;

namespace qx {

/// Renders one of the program's windows as a user sees it when opening it:
/// every window is made as the program makes it at start (the main window
/// shown offline with the factory-default state, its start timer stopped),
/// and the window is then opened as the program opens it, its opener's
/// set-up and its own OnShow included.
class ProgramWindowShot
{
public:
    /// `steps` are clicked in turn: the name of a main-window menu item
    /// chooses that item; any other name is a control of the windows shown,
    /// the newest dialog's first, clicked with the mouse at its centre.
    /// With no steps the program's window of `className` is shown modally,
    /// as an opener that only shows it does. The picture is taken once that
    /// window shows (a modal one from inside its loop); then every window
    /// closes. Throws std::runtime_error for a class the program does not
    /// make, a step's control that never shows, or a window that does not
    /// open within ten seconds. `prepare`, when given, runs once the windows
    /// are made, before the first step (to point the main window at a
    /// simulated processor, for instance).
    static QImage render(const std::string& className, const std::vector<std::string>& steps,
                         const std::function<void()>& prepare = {});
};

} // namespace qx
