#pragma once

#include "GeneratorInput.h"
#include "GeneratorLists.h"

#include <QHash>
#include <QStringList>

namespace pw {

// Everything the generated files are written from: the working tables of one
// run and the look-ups over the project. Built once, before any text, so the
// writers only format. Items the generated code cannot name (missing IDs,
// images no longer in the project) are left out here with a warning.
class GeneratorModel {
public:
    struct WindowEntry {
        int pos = 0;             // index into input.windows
        QString enumName;        // WINDOW_...
        QString part;            // enum name without "WINDOW_"
        int textBoxCount = 0;
        QString editStrName;     // empty when the window has no text box
        bool hasCases = true;    // false when an earlier window has the same ID
    };
    struct ImageLine {
        QString enumName;
        int id = -1;
        int image = -1;          // index into input.images
    };

    explicit GeneratorModel(const GeneratorInput &input);

    const GeneratorInput &input;
    QList<WindowEntry> windows;      // windows with an ID, in window order
    TWindowBGList backgrounds;       // one per entry of windows
    TImageIdList instances;
    TImageList images;               // row r stands for image ID r
    QList<int> rowImages;            // per row: index into input.images, -1 for a gap
    QList<ImageLine> imageLines;     // the IMG enum, in image-list order, images with an ID
    QStringList fontTypeNames;       // by font number
    QStringList warnings;
    // Something the generated code includes can declare the functions named
    // under "Also call function": the user file ("Include User File") or an
    // include file of the windows. Without either a call would not compile.
    bool userFunctionsDeclared = true;
    // How a warning ends about a call left out for that.
    static QString undeclaredCallLeftOut()
    {
        return QStringLiteral(", but nothing declares it: \"Include User File\" is off and no window has "
                              "include files; the call was left out.");
    }

    void warn(const QString &text) { warnings.append(text); }
    bool anyWindowHasTextBoxes(int atLeast) const;

    // Look-ups with the project's reader semantics.
    int findImage(const QString &title) const;         // index into input.images, -1
    int imageIdOfTitle(const QString &title) const;    // -1 when not found
    int findWindow(const QString &name) const;         // window position, -1
    int entryOfPosition(int pos) const;                // index into windows, -1
    int areaPosition(int image, const QString &areaName) const;
    const AreaInput *findArea(int image, const QString &areaName) const;
    int areaFontNumber(int image, const QString &areaName) const;
    int textAreaNumber(int pos, const QString &section) const;
    // images.RowOfId without the search: row r holds image ID r or none.
    int rowOfImageId(int imageId) const;
    // Entry areaPos of the area names of the image row holding imageId.
    QString areaEnumName(int imageId, int areaPos) const;
    // Instance enum name of the instance with instanceId in window pos.
    QString instanceEnumName(int pos, int instanceId) const;
    int sectionImageId(int pos, const QString &section) const;
    int sectionInstanceId(int pos, const QString &section) const;
    QString sectionInstanceImage(int pos, const QString &instanceName) const;
    int instanceIdOf(int pos, int instanceNo) const;           // TImageIdList.IdOf
    QString instanceNameOf(int pos, int instanceNo) const;     // TImageIdList.NameOf
    // The window's action sections, sorted by name without regard to case.
    QList<const ActionInput *> sortedActions(int pos) const;

private:
    void buildWindows();
    void buildInstances();
    void buildImages();
    void buildAreas();
    void countTextBoxes();
    void buildFonts();
    void checkNameCollisions();
    void claimName(QHash<QString, bool> &used, const QString &name);
    const InstanceInput *sectionInstance(int pos, const QString &section) const;
    static quint64 key(int a, int b) { return (quint64(quint32(a)) << 32) | quint32(b); }

    // Indexes over the tables above, so look-ups stay fast in big projects;
    // each keeps the first entry of a key, as the linear searches would.
    QHash<QString, int> m_imageByTitle;
    QHash<QString, int> m_windowByName;
    QHash<int, int> m_entryByPosition;
    QHash<quint64, QString> m_instanceNameById;   // (pos, instance ID)
    QHash<quint64, int> m_instanceIdByNumber;     // (pos, instance number)
    QHash<quint64, QString> m_instanceNameByNumber;
};

// "Window "Main": " and the like, for warnings.
QString WindowLabel(const WindowInput &window);

} // namespace pw
