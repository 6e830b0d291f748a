#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace pw {

// The live run's private picture of the project: every window with its image
// instances, their areas and the window's touch actions, resolved to the IDs
// and numbers the kit speaks. Built from the files when a run starts and
// thrown away when it ends; only image handles and text-box texts change.

// Handle of an image the kit is not showing. Handles from the kit fit in
// 16 bits, so this can never be mistaken for one.
inline constexpr int NoKitHandle = 0x7FFFFFFF;

class TArea {
public:
    QString Name;          // section name in the image file
    int Index = 0;         // position among the image's areas: the kit's area number
    int AreaType = 0;      // 0 Button, 1 Text Box, 2 Other (-1 when unreadable)
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int FGColor = 0;       // 24-bit stored colours; the run converts them
    int BGColor = 0;
    int FontNumber = 0;    // 0 the kit's font, else the 1-based project font
    QByteArray Text;       // a text box's 8-bit text during the run
};

class TImage {
public:
    TImage() = default;
    TImage(const QString &name, int imageId, int x, int y, int instanceId);

    QString Name;          // instance name; empty for an image added by an action
    int ImageId = 0;
    int InstanceId = 0;    // -1 for an image added by an action
    int Handle = NoKitHandle;
    int X = 0;
    int Y = 0;
    std::vector<TArea> Areas;

    void AddArea(const TArea &area) { Areas.push_back(area); }
    // nullptr outside 0..AreaCount()-1.
    TArea *GetArea(int index);
    const TArea *GetArea(int index) const;
    int AreaCount() const { return static_cast<int>(Areas.size()); }
};

class TAction {
public:
    int ImageId = 0;            // image of the triggering instance
    QString Section;            // "<instance>/<area>"; empty while unbound
    int AreaIndex = 0;          // kit number of the triggering area
    int Kind = 0;               // ActionKind 0..8, or an unknown value as stored
    int TargetWindowId = 0;     // New/Add Window: target; Remove Window: own window
    int TargetImageId = 0;      // Add/Remove Image: that image; text kinds: the box's image
    int X = 0;                  // Add Image position
    int Y = 0;
    int TargetInstanceId = 0;   // text kinds: the box's instance
    int TargetAreaIndex = 0;    // text kinds: the box's area number
    char Character = 0;         // Append Character: the character...
    bool HasCharacter = false;  // ...when the file gives one; else nothing is appended

    bool IsBound() const { return !Section.isEmpty(); }
};

class TWindow {
public:
    explicit TWindow(int id = 0) : Id(id) {}

    int Id = 0;
    std::vector<TImage> Images;     // [images] order
    std::vector<TAction> Actions;   // action-section order of the file

    void AddImage(const TImage &image) { Images.push_back(image); }
    void AddAction(const TAction &action) { Actions.push_back(action); }
    // nullptr outside the list: a bad number from the kit must not reach past it.
    TImage *GetImage(int index);
    const TImage *GetImage(int index) const;
    TAction *GetAction(int index);
    const TAction *GetAction(int index) const;
    int ImageCount() const { return static_cast<int>(Images.size()); }
    int ActionCount() const { return static_cast<int>(Actions.size()); }

    // The action a touch reported as (handle, area number) triggers: the
    // first image showing that handle decides; its first bound action on
    // that area wins. nullptr when there is none.
    const TAction *FindAction(int handle, int areaIndex) const;
};

// The name of the instance an action section belongs to: the text before its
// first "/"; empty when there is no "/".
QString SectionInstance(const QString &section);
// The area part: the text after the first "/"; empty when there is no "/".
QString SectionArea(const QString &section);

} // namespace pw
