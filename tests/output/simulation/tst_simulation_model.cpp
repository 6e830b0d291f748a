/*
 * Tests for BuildSimulationModel, which turns a project's window files and image files into
 * TWindow records holding TImage instances, their TArea lists and the window's TAction list.
 * Before each test, init rebuilds a private project folder with two image files, Keys and Lamp,
 * and empties the image and window lists. Each test then adds window files in a chosen order,
 * builds the model and checks what came out. The cases cover how areas are read, how actions bind
 * to an exact "instance/area" section, how action targets resolve, how damaged files are handled,
 * that files are only read, and the default build from the open project's lists and font list.
 */
#include "ImageList.h"
#include "ProjectFonts.h"
#include "ProjectLists.h"
#include "SimulationModelBuilder.h"
#include "WindowList.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <limits>

using namespace pw;

namespace {

// Image "Keys" (ID 3): area "Area 10" then "Area 1" (a text box), in that
// file order, so a prefix match would pick the wrong one.
const char *const KeysImage = R"([Image]
Width=100
Height=60
Index=3
Ext=bmp
[areas]
count=2
[Area 10]
type=0
FGcolor=255
BGcolor=65280
Font=Arial (8x12)
x=5
y=6
w=10
h=20
[Area 1]
type=1
x=30
y=40
w=50
h=12
)";

// Image ID 8 with one area, "Glow", of type 2 and no position or size keys. It serves as a second
// image file and as the image named by the add-image and remove-image actions.
const char *const LampImage = R"([Image]
Index=8
[areas]
count=1
[Glow]
type=2
)";

// A negative index leaves out the Index key, which gives a window without an ID. The instance keys
// are appended straight after the "[images]" header, so they fall in that section, and the action
// sections follow them.
QByteArray windowText(int index, const QByteArray &instances, const QByteArray &actions)
{
    QByteArray text = "[Window]\n";
    if (index >= 0)
        text += "Index=" + QByteArray::number(index) + "\n";
    return text + "[images]\n" + instances + actions;
}

// One instance of Keys named Btn (ID 7) at 40, 50.
const QByteArray BtnInstance = "count=1\nname1=Btn\nfile1=Keys\nid1=7\nx1=40\ny1=50\n";

} // namespace

// The fields below are shared by every test; init resets them before each test function and before
// each data row.
class TestSimulationModel : public QObject {
    Q_OBJECT

private:
    // m_dir lives as long as the test object; each init wipes the "proj/" folder inside it and
    // makes it again.
    QTemporaryDir m_dir;
    QString m_folder;
    ImageList m_images;
    WindowList m_windows;

    // A failing QVERIFY here returns only from this helper, not from the calling test, which then
    // goes on without the file.
    void writeFile(const QString &name, const QByteArray &text)
    {
        QFile f(m_folder + name);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    // Gives an empty array when the file cannot be opened, so a missing file never compares equal
    // to written text.
    QByteArray readFile(const QString &name)
    {
        QFile f(m_folder + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Windows go into the list in the order given, whatever their IDs, so a
    // test can put a window anywhere.
    void addWindow(const QString &name, const QByteArray &text)
    {
        writeFile(name + QStringLiteral(".win"), text);
        m_windows.WindowFiles.append(m_folder + name + QStringLiteral(".win"));
    }
    // With a null font list, every area gets font number 0 (see
    // withoutFontListEveryAreaUsesKitFont).
    std::vector<TWindow> build(const QStringList *fonts = nullptr)
    {
        return BuildSimulationModel(m_windows, m_images, fonts);
    }
    // The model of window "Main" (ID 2) with the given instances and action
    // sections; a window with ID -99 and nothing in it when it is missing.
    TWindow buildMain(const QByteArray &instances, const QByteArray &actions)
    {
        // Main is appended after any window the test added earlier, so actionTargets can add Other
        // first and have window=Other resolve.
        addWindow(QStringLiteral("Main"), windowText(2, instances, actions));
        for (const TWindow &w : build())
            if (w.Id == 2)
                return w;
        return TWindow(-99);
    }

private slots:
    void init()
    {
        m_folder = m_dir.path() + QStringLiteral("/proj/");
        QDir(m_folder).removeRecursively();
        QDir().mkpath(m_folder);
        writeFile(QStringLiteral("Keys.img"), KeysImage);
        writeFile(QStringLiteral("Lamp.img"), LampImage);
        m_images = ImageList();
        // ImageFiles lists .bmp paths, but only the matching .img files are written; no bitmap
        // exists in the folder.
        m_images.ImageFiles = {m_folder + QStringLiteral("Keys.bmp"), m_folder + QStringLiteral("Lamp.bmp")};
        m_windows = WindowList();
    }

    void readsInstancesAndAreas()
    {
        addWindow(QStringLiteral("Main"), windowText(2, BtnInstance, {}));
        const QStringList fonts{QStringLiteral("Courier (8x8)"), QStringLiteral("Arial (8x12)")};
        const std::vector<TWindow> model = build(&fonts);

        QCOMPARE(model.size(), std::size_t(1));
        const TWindow &w = model[0];
        QCOMPARE(w.Id, 2);
        QCOMPARE(w.ImageCount(), 1);
        const TImage &btn = *w.GetImage(0);
        QCOMPARE(btn.Name, QStringLiteral("Btn"));
        QCOMPARE(btn.ImageId, 3);
        QCOMPARE(btn.InstanceId, 7);
        QCOMPARE(btn.X, 40);
        QCOMPARE(btn.Y, 50);
        QCOMPARE(btn.Handle, NoKitHandle);
        QCOMPARE(btn.AreaCount(), 2);

        const TArea &first = *btn.GetArea(0);
        QCOMPARE(first.Name, QStringLiteral("Area 10"));
        QCOMPARE(first.Index, 0);
        QCOMPARE(first.AreaType, 0);
        QCOMPARE(first.Left, 5);
        QCOMPARE(first.Top, 6);
        // Right and Bottom are x + w and y + h: 5 + 10 = 15 and 6 + 20 = 26. For the second area,
        // 30 + 50 = 80 and 40 + 12 = 52.
        QCOMPARE(first.Right, 15);
        QCOMPARE(first.Bottom, 26);
        // FGcolor=255 is read as 0xFF, and BGcolor=65280 is read as 0x00FF00.
        QCOMPARE(first.FGColor, 0xFF);
        QCOMPARE(first.BGColor, 0x00FF00);
        // "Arial (8x12)" is the second entry of fonts, so the number counts from 1; 0 is left for
        // the kit font.
        QCOMPARE(first.FontNumber, 2);
        QVERIFY(first.Text.isEmpty());

        // Missing keys give the readers' defaults: black on white, kit font.
        const TArea &second = *btn.GetArea(1);
        QCOMPARE(second.Index, 1);
        QCOMPARE(second.AreaType, 1);
        QCOMPARE(second.Right, 80);
        QCOMPARE(second.Bottom, 52);
        QCOMPARE(second.FGColor, 0);
        QCOMPARE(second.BGColor, 0xFFFFFF);
        QCOMPARE(second.FontNumber, 0);
    }

    void withoutFontListEveryAreaUsesKitFont()
    {
        addWindow(QStringLiteral("Main"), windowText(2, BtnInstance, {}));
        QCOMPARE(build().front().GetImage(0)->GetArea(0)->FontNumber, 0);
    }

    // The section must equal "instance/area" exactly, case included, and a prefix such as "Area 1"
    // must not match "Area 10". An unbound action keeps an empty Section, AreaIndex 0 and ImageId
    // 0.
    void bindsActionToExactArea_data()
    {
        QTest::addColumn<QByteArray>("section");
        QTest::addColumn<bool>("bound");
        QTest::addColumn<int>("areaIndex");
        QTest::newRow("area after a prefix of its name") << QByteArray("Btn/Area 1") << true << 1;
        QTest::newRow("first area") << QByteArray("Btn/Area 10") << true << 0;
        QTest::newRow("area name differs in case") << QByteArray("Btn/area 1") << false << 0;
        QTest::newRow("unknown instance") << QByteArray("Knob/Area 1") << false << 0;
        QTest::newRow("unknown area") << QByteArray("Btn/Area 2") << false << 0;
        QTest::newRow("no slash") << QByteArray("Btn") << false << 0;
    }
    void bindsActionToExactArea()
    {
        QFETCH(QByteArray, section);
        QFETCH(bool, bound);
        QFETCH(int, areaIndex);
        // kind=0 is the None action, so these rows test only the binding.
        const TWindow w = buildMain(BtnInstance, "[" + section + "]\nkind=0\n");
        QCOMPARE(w.ActionCount(), 1);
        const TAction &a = *w.GetAction(0);
        QCOMPARE(a.IsBound(), bound);
        QCOMPARE(a.Section, bound ? QString::fromLatin1(section) : QString());
        QCOMPARE(a.AreaIndex, areaIndex);
        QCOMPARE(a.ImageId, bound ? 3 : 0);
    }

    // The window without an ID drops out of the model, and the other windows keep their list
    // order. First's window=Last still resolves to ID 5, and Last's remove-window action (kind 3)
    // targets its own ID 5.
    void windowWithoutIdIsLeftOut()
    {
        addWindow(QStringLiteral("First"), windowText(0, BtnInstance, "[Btn/Area 10]\nkind=1\nwindow=Last\n"));
        addWindow(QStringLiteral("NoId"), windowText(-1, BtnInstance, "[Btn/Area 10]\nkind=2\nwindow=First\n"));
        addWindow(QStringLiteral("Last"), windowText(5, BtnInstance, "[Btn/Area 1]\nkind=3\n"));

        const std::vector<TWindow> model = build();
        QCOMPARE(model.size(), std::size_t(2));
        QCOMPARE(model[0].Id, 0);
        QCOMPARE(model[0].GetAction(0)->Kind, 1);
        QCOMPARE(model[0].GetAction(0)->TargetWindowId, 5);
        QCOMPARE(model[1].Id, 5);
        QCOMPARE(model[1].ActionCount(), 1);
        QCOMPARE(model[1].GetAction(0)->Kind, 3);
        QCOMPARE(model[1].GetAction(0)->TargetWindowId, 5);
        QCOMPARE(model[1].GetAction(0)->AreaIndex, 1);
    }

    // The empty name1 drops that instance, so the action on "/Area 1" stays unbound. Two/Glow
    // binds to Lamp, whose image ID is 8.
    void instanceWithoutNameIsLeftOut()
    {
        const TWindow w = buildMain("count=2\nname1=\nfile1=Keys\nid1=1\nname2=Two\nfile2=Lamp\nid2=2\n",
                                    "[/Area 1]\nkind=8\n[Two/Glow]\nkind=0\n");
        QCOMPARE(w.ImageCount(), 1);
        QCOMPARE(w.GetImage(0)->Name, QStringLiteral("Two"));
        QCOMPARE(w.GetImage(0)->ImageId, 8);
        QVERIFY(!w.GetAction(0)->IsBound());
        QVERIFY(w.GetAction(1)->IsBound());
    }

    // Codes 0 to 127 are kept as given. A missing key, -1 or 200 gives HasCharacter false with
    // Character 0.
    void appendCharacter_data()
    {
        QTest::addColumn<QByteArray>("charKey");
        QTest::addColumn<bool>("hasCharacter");
        QTest::addColumn<int>("code");
        QTest::newRow("Ctrl-A") << QByteArray("char=1\n") << true << 1;
        QTest::newRow("blank") << QByteArray("char=32\n") << true << 32;
        QTest::newRow("A") << QByteArray("char=65\n") << true << 65;
        QTest::newRow("NUL row") << QByteArray("char=0\n") << true << 0;
        QTest::newRow("last row") << QByteArray("char=127\n") << true << 127;
        QTest::newRow("missing") << QByteArray() << false << 0;
        QTest::newRow("none chosen") << QByteArray("char=-1\n") << false << 0;
        QTest::newRow("beyond the list") << QByteArray("char=200\n") << false << 0;
    }
    void appendCharacter()
    {
        QFETCH(QByteArray, charKey);
        QFETCH(bool, hasCharacter);
        QFETCH(int, code);
        // TargetAreaIndex comes from area=Btn/Area 1, so it is 1 whatever the char key holds.
        const TWindow w = buildMain(BtnInstance, "[Btn/Area 10]\nkind=6\narea=Btn/Area 1\n" + charKey);
        QCOMPARE(w.ActionCount(), 1);
        const TAction &a = *w.GetAction(0);
        QCOMPARE(a.HasCharacter, hasCharacter);
        QCOMPARE(int(static_cast<unsigned char>(a.Character)), code);
        QCOMPARE(a.TargetAreaIndex, 1);
    }

    // Each row checks which targets a kind fills. Window names resolve case-sensitively, and an
    // unmatched name gives -1. Kind 3 targets the window's own ID 2 and ignores the window key.
    // Kind 4 keeps x and y, while kind 5 drops them. Kinds 7 and 8 take instance ID 7 and image ID
    // 3 from the area they name, and all targets stay 0 if that area does not resolve. The unknown
    // kind 42 fills nothing.
    void actionTargets_data()
    {
        QTest::addColumn<QByteArray>("keys");
        QTest::addColumn<int>("windowId");
        QTest::addColumn<int>("imageId");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("instanceId");
        QTest::addColumn<int>("areaIndex");
        QTest::newRow("none") << QByteArray("kind=0\nwindow=Other\n") << 0 << 0 << 0 << 0 << 0 << 0;
        QTest::newRow("new window") << QByteArray("kind=1\nwindow=Other\n") << 9 << 0 << 0 << 0 << 0 << 0;
        QTest::newRow("add window") << QByteArray("kind=2\nwindow=Other\n") << 9 << 0 << 0 << 0 << 0 << 0;
        QTest::newRow("window names nothing") << QByteArray("kind=1\nwindow=Gone\n") << -1 << 0 << 0 << 0 << 0 << 0;
        QTest::newRow("window name differs in case") << QByteArray("kind=1\nwindow=other\n") << -1 << 0 << 0 << 0 << 0 << 0;
        QTest::newRow("remove window: its own") << QByteArray("kind=3\nwindow=Other\n") << 2 << 0 << 0 << 0 << 0 << 0;
        QTest::newRow("add image") << QByteArray("kind=4\nimage=Lamp\nx=11\ny=12\n") << 0 << 8 << 11 << 12 << 0 << 0;
        QTest::newRow("remove image") << QByteArray("kind=5\nimage=Lamp\nx=11\ny=12\n") << 0 << 8 << 0 << 0 << 0 << 0;
        QTest::newRow("image names nothing") << QByteArray("kind=4\nimage=Gone\n") << 0 << -1 << 0 << 0 << 0 << 0;
        QTest::newRow("delete last character") << QByteArray("kind=7\narea=Btn/Area 1\n") << 0 << 3 << 0 << 0 << 7 << 1;
        QTest::newRow("clear area") << QByteArray("kind=8\narea=Btn/Area 10\n") << 0 << 3 << 0 << 0 << 7 << 0;
        QTest::newRow("text target names nothing") << QByteArray("kind=8\narea=Btn/Nope\n") << 0 << 0 << 0 << 0 << 0 << 0;
        QTest::newRow("text target missing") << QByteArray("kind=7\n") << 0 << 0 << 0 << 0 << 0 << 0;
        QTest::newRow("unknown kind") << QByteArray("kind=42\nwindow=Other\nimage=Lamp\narea=Btn/Area 1\n")
                                      << 0 << 0 << 0 << 0 << 0 << 0;
    }
    void actionTargets()
    {
        QFETCH(QByteArray, keys);
        // Other (ID 9) is added before Main, so window=Other resolves to ID 9.
        addWindow(QStringLiteral("Other"), windowText(9, {}, {}));
        const TWindow w = buildMain(BtnInstance, "[Btn/Area 10]\n" + keys);
        QCOMPARE(w.ActionCount(), 1);
        const TAction &a = *w.GetAction(0);
        QTEST(a.TargetWindowId, "windowId");
        QTEST(a.TargetImageId, "imageId");
        QTEST(a.X, "x");
        QTEST(a.Y, "y");
        QTEST(a.TargetInstanceId, "instanceId");
        QTEST(a.TargetAreaIndex, "areaIndex");
    }

    // Each instance gets its own TImage with its own areas. Setting the handle or text on Left
    // leaves Right at NoKitHandle with empty text.
    void instancesOfOneImageAreSeparate()
    {
        TWindow w = buildMain("count=2\nname1=Left\nfile1=Keys\nid1=1\nname2=Right\nfile2=Keys\nid2=2\n", {});
        QCOMPARE(w.ImageCount(), 2);
        w.GetImage(0)->Handle = 4;
        w.GetImage(0)->GetArea(1)->Text = "abc";
        QCOMPARE(w.GetImage(1)->Handle, NoKitHandle);
        QVERIFY(w.GetImage(1)->GetArea(1)->Text.isEmpty());
        QCOMPARE(w.GetImage(1)->InstanceId, 2);
    }

    // FindAction looks up the image by handle, and the first image with that handle decides. It
    // then returns the first action on that image whose AreaIndex matches. So (10, 1) gives onA1,
    // not onA1Later. (10, 0) gives nothing, because onB is on B, which is never reached, and
    // unbound has no section.
    void findAction()
    {
        TWindow w(1);
        TImage a(QStringLiteral("A"), 1, 0, 0, 1);
        TImage b(QStringLiteral("B"), 1, 0, 0, 2);
        a.Handle = 10;
        b.Handle = 10;   // a damaged kit reply: the first image decides
        w.AddImage(a);
        w.AddImage(b);
        TAction unbound;   // area 0, no section: no touch may find it
        TAction onB;
        onB.Section = QStringLiteral("B/x");
        TAction onA1;
        onA1.Section = QStringLiteral("A/y");
        onA1.AreaIndex = 1;
        TAction onA1Later = onA1;
        onA1Later.Kind = 5;
        for (const TAction &act : {unbound, onB, onA1, onA1Later})
            w.AddAction(act);

        QCOMPARE(w.FindAction(10, 1), w.GetAction(2));
        QCOMPARE(w.FindAction(10, 0), nullptr);
        QCOMPARE(w.FindAction(11, 1), nullptr);
        QCOMPARE(w.FindAction(NoKitHandle, 0), nullptr);
    }

    // Out-of-range indexes give nullptr, negative ones included, as do an empty action list and a
    // TImage built directly with no areas.
    void accessorsOutsideListsGiveNothing()
    {
        TWindow w(1);
        w.AddImage(TImage(QStringLiteral("A"), 1, 0, 0, 1));
        QVERIFY(w.GetImage(0));
        QCOMPARE(w.GetImage(1), nullptr);
        QCOMPARE(w.GetImage(-1), nullptr);
        QCOMPARE(w.GetAction(0), nullptr);
        QCOMPARE(w.GetImage(0)->GetArea(0), nullptr);
    }

    void damagedFilesGiveClearValues()
    {
        // A huge count with one real instance, an instance of a missing
        // image, and area sizes that would overflow.
        writeFile(QStringLiteral("Wide.img"),
                  "[Image]\nIndex=4\n[areas]\ncount=1\n[Edge]\nx=10\ny=-10\nw=0x7FFFFFFF\nh=-2147483648\n");
        m_images.ImageFiles.append(m_folder + QStringLiteral("Wide.bmp"));
        QElapsedTimer timer;
        timer.start();
        // count=2000000000 with only two real instances must finish within 5 seconds. The instance
        // of the missing image "Missing" gets image ID -1 and no areas, and its id1=5000 is read
        // as -1.
        const TWindow w = buildMain("count=2000000000\nname1=Gone\nfile1=Missing\nid1=5000\n"
                                    "name2=Wide\nfile2=Wide\n", {});
        QVERIFY(timer.elapsed() < 5000);
        QCOMPARE(w.ImageCount(), 2);
        const TImage &gone = *w.GetImage(0);
        QCOMPARE(gone.ImageId, -1);
        QCOMPARE(gone.InstanceId, -1);
        QCOMPARE(gone.AreaCount(), 0);
        const TImage &wide = *w.GetImage(1);
        // Wide has no id2, x2 or y2 keys, so these take -1.
        QCOMPARE(wide.X, -1);   // the instance readers' default
        QCOMPARE(wide.InstanceId, -1);
        const TArea &edge = *wide.GetArea(0);
        // Edge has no type key, so AreaType is -1.
        QCOMPARE(edge.AreaType, -1);
        // The image file's readers hold sizes to the coordinate range.
        QCOMPARE(edge.Right, 10 + CoordinateLimit);
        // The height is held to -CoordinateLimit, so Bottom is -10 - CoordinateLimit rather than
        // an overflowed sum.
        QCOMPARE(edge.Bottom, -10 - CoordinateLimit);
    }

    // With count=0, no area is read even though the "[Area 10]" and "[Area 1]" sections are still
    // in the file. The action on Btn/Area 1 therefore has nothing to bind to.
    void areasNeedAPositiveCount()
    {
        writeFile(QStringLiteral("Keys.img"), QByteArray(KeysImage).replace("count=2", "count=0"));
        const TWindow w = buildMain(BtnInstance, "[Btn/Area 1]\nkind=0\n");
        QCOMPARE(w.GetImage(0)->AreaCount(), 0);
        QVERIFY(!w.GetAction(0)->IsBound());
    }

    void filesAreOnlyRead()
    {
        // The instance has no id1 key and the append-character action has no area or char key;
        // building must still leave both files byte for byte as written.
        const QByteArray text = windowText(2, "count=1\nname1=Btn\nfile1=Keys\n", "[Btn/Area 1]\nkind=6\n");
        addWindow(QStringLiteral("Main"), text);
        build();
        QCOMPARE(readFile(QStringLiteral("Main.win")), text);
        QCOMPARE(readFile(QStringLiteral("Keys.img")), QByteArray(KeysImage));
    }

    // BuildSimulationModel() with no arguments reads ProjectImages, ProjectWindows and FontList().
    // The area's font name is replaced by the single font's description, so it matches entry 1.
    void openProjectUsesItsListsAndFonts()
    {
        TFontInfo font;
        font.Name = QStringLiteral("DejaVu Sans");
        font.Size = 12;
        FontList().clear();
        FontList().append(font);
        writeFile(QStringLiteral("Keys.img"),
                  QByteArray(KeysImage).replace("Arial (8x12)", font.Description().toLatin1()));
        addWindow(QStringLiteral("Main"), windowText(2, BtnInstance, {}));
        ProjectImages = m_images;
        ProjectWindows = m_windows;

        const std::vector<TWindow> model = BuildSimulationModel();

        // The globals are reset before any QCOMPARE, because a failing comparison returns at once
        // and would otherwise leave the lists and fonts set for the next test.
        ProjectImages = ImageList();
        ProjectWindows = WindowList();
        FontList().clear();
        QCOMPARE(model.size(), std::size_t(1));
        QCOMPARE(model[0].GetImage(0)->GetArea(0)->FontNumber, 1);
    }
};

// Font descriptions measure glyphs, which needs a GUI application.
QTEST_MAIN(TestSimulationModel)
#include "tst_simulation_model.moc"
