/*
 * Gives the model's index lookups a shared bounds check, finds the action a touch triggers, and
 * splits an action section at its first slash.
 */
#include "SimulationModel.h"

namespace pw {

namespace {

template <typename List>
auto itemAt(List &list, int index) -> decltype(&list[0])
{
    // The sign test runs first, so a negative index never reaches the cast to size_t and wraps to
    // a huge value; a const list yields a const pointer through decltype.
    return index >= 0 && static_cast<std::size_t>(index) < list.size() ? &list[static_cast<std::size_t>(index)]
                                                                         : nullptr;
}

} // namespace

TImage::TImage(const QString &name, int imageId, int x, int y, int instanceId)
    : Name(name), ImageId(imageId), InstanceId(instanceId), X(x), Y(y)
{
}

TArea *TImage::GetArea(int index) { return itemAt(Areas, index); }
const TArea *TImage::GetArea(int index) const { return itemAt(Areas, index); }

TImage *TWindow::GetImage(int index) { return itemAt(Images, index); }
const TImage *TWindow::GetImage(int index) const { return itemAt(Images, index); }
TAction *TWindow::GetAction(int index) { return itemAt(Actions, index); }
const TAction *TWindow::GetAction(int index) const { return itemAt(Actions, index); }

const TAction *TWindow::FindAction(int handle, int areaIndex) const
{
    for (const TImage &image : Images) {
        // Touch handles fit in 16 bits, so an image holding NoKitHandle never matches here.
        if (image.Handle != handle)
            continue;
        // Only the first image with this handle is asked, as the kit shows
        // one image per handle.
        for (const TAction &action : Actions)
            if (action.IsBound() && action.AreaIndex == areaIndex && SectionInstance(action.Section) == image.Name)
                return &action;
        return nullptr;
    }
    return nullptr;
}

QString SectionInstance(const QString &section)
{
    // For "Main/OK" this gives "Main" and SectionArea gives "OK"; "A/B/C" splits into "A" and
    // "B/C".
    const qsizetype slash = section.indexOf(u'/');
    return slash < 0 ? QString() : section.left(slash);
}

QString SectionArea(const QString &section)
{
    const qsizetype slash = section.indexOf(u'/');
    return slash < 0 ? QString() : section.mid(slash + 1);
}

} // namespace pw
