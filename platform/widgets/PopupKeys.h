#pragma once
// Enter and Escape belong to an open drop-down list or menu: they take or drop its item, and the
// window's shortcuts on them (OK, Cancel, Exit, a search) wait until the list is closed.
namespace platform::widgets {

// Installs the rule once for the whole application, until the module's windows are released;
// later calls do nothing.
void keepEnterAndEscapeForPopups();

}  // namespace platform::widgets
