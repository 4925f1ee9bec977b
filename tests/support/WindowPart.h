#pragma once

#include "app/FileCommands.h"
#include "app/frmMain.h"
#include "app/panels/BackgroundPanel.h"
#include "app/panels/ColorFields.h"
#include "app/panels/PickerOverlay.h"
#include "document/ThemeSetDocument.h"
#include "model/ColorThemes.h"
#include "platform/FileDialog.h"
#include "ui_frmMain.h"

#include <QObject>
#include <QString>

#include <type_traits>

// What tests of the main window use: the window, its views and document,
// and its controls by name.

// The main window's control AName, found by its object name and typed as
// the window's form declares it: tests reach the controls as a user does,
// without the window handing out its form.
#define WINDOW_PART(AWindow, AName) \
    TestSupport::FindPart<std::remove_pointer_t<decltype(Ui::frmMain::AName)>>(AWindow, #AName)

namespace TestSupport {

template <typename T>
T *FindPart(const QObject &AWindow, const char *AName)
{
    T *part = AWindow.findChild<T *>(QString::fromLatin1(AName));
    Q_ASSERT_X(part, "FindPart", AName);
    return part;
}

} // namespace TestSupport
