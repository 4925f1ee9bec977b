#pragma once

#include <QIcon>

// The theme list's small button icons, drawn in the button text colour of
// the application's palette: a pencil for renaming, a plus for adding and a
// bin for deleting.
class TToolIcons
{
public:
    static QIcon Compose();
    static QIcon Add();
    static QIcon Delete();
};
