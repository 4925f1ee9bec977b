/*
 * Gives the mouse position from a mouse service in the service registry when one is registered,
 * otherwise from Qt's global cursor position.
 */
#include "platform/MouseService.h"

#include "graphics/ServiceRegistry.h"

#include <QCursor>

namespace {

class TCursorMouseService : public IMouseService
{
public:
    QPointF GetMousePos() override { return QCursor::pos(); }
};

} // namespace

std::shared_ptr<IMouseService> IMouseService::Current()
{
    if (auto service = TServiceRegistry::GetService<IMouseService>())
        return service;
    return std::make_shared<TCursorMouseService>();
}
