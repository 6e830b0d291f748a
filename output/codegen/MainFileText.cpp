/*
 * Writes the generated main C file: the display size defines, optional serial and fast-draw
 * defines, the kit header, a serial or USB include, an optional user file and the library, then a
 * main that sets up hardware and graphics and loops forever over the display, touch, backlight,
 * serial and user tasks. Each option shows up both as a define or include and as a matching call
 * in the loop, decided by the same flags.
 */
#include "CCodeSettings.h"
#include "EnumNames.h"
#include "GeneratorText.h"

namespace pw::generator {

CodeText MainFileText(const GeneratorInput &input, const CCodeOptions &options)
{
    // USB counts only when serial is on too; userFile and userFunction need includeUserFile and a
    // non-empty name, so a name left set while the option is off writes nothing.
    const bool usb = options.useSerial && options.serialUsb;
    const bool userFile = options.includeUserFile && !options.userFile.isEmpty();
    const bool userFunction = options.includeUserFile && !options.userFunction.isEmpty();
    CodeText c;
    // Vertical screens swap the pair: a 480 by 272 screen in vertical orientation gives
    // GLCD_PIXELS 272 and GLCD_LINES 480.
    const int pixels = input.vertical ? input.screenHeight : input.screenWidth;
    const int lines = input.vertical ? input.screenWidth : input.screenHeight;
    c.line(QStringLiteral("#define GLCD_PIXELS ") + QString::number(pixels));
    c.line(QStringLiteral("#define GLCD_LINES ") + QString::number(lines));
    c.empty();
    if (options.useSerial) {
        c.line(QStringLiteral("#define GFX_USE_SERIAL_INTERFACE"));
        c.empty();
        if (usb) {
            // These route the gfx serial character calls to the USB CDC ones.
            c.line(QStringLiteral("#define gfx_putc     usb_cdc_putc"));
            c.line(QStringLiteral("#define gfx_getc     usb_cdc_getc"));
            c.line(QStringLiteral("#define gfx_kbhit    usb_cdc_kbhit"));
            c.empty();
        }
    }
    if (input.vertical && input.fastVerticalDraw) {
        c.line(QStringLiteral("#define USE_FAST_VERTICAL_DRAW"));
        c.empty();
    }
    c.line(QStringLiteral("//Include Header File for PIC settings, devkit_24ep512gu810.h"));
    c.line(QStringLiteral("//makes all the necessary settings and includes to run"));
    c.line(QStringLiteral("//on Velk's GLCD development kit."));
    c.line(QStringLiteral("#include <devkit_24ep512gu810.h>"));
    c.empty();
    if (options.useSerial) {
        c.line(usb ? QStringLiteral("#include <usb_cdc.h>")
                   : QStringLiteral("#use rs232(UART") + options.uartText + QStringLiteral(", baud=")
                         + options.baudText + u')');
        c.empty();
    }
    if (userFile) {
        c.line(QStringLiteral("#include \"") + options.userFile
               + (HasExtension(options.userFile) ? QString() : QStringLiteral(".c")) + u'"');
        c.empty();
    }
    // The library is included by bare file name when it sits in the project folder, and otherwise
    // by the library folder joined directly to the file name.
    const QString library = options.libraryDir != options.projectDir
                                ? options.libraryDir + options.libraryFileName
                                : options.libraryFileName;
    c.line(QStringLiteral("#include \"") + library + u'"');
    c.empty();
    c.line(QStringLiteral("void main(void)"));
    c.line(QStringLiteral("{"));
    c.line(1, QStringLiteral("//Initialize PIC Hardware, see devkit_24ep512gu810.h"));
    c.line(1, QStringLiteral("//for an example."));
    c.line(1, QStringLiteral("InitHW();"));
    c.line(1, QString());
    c.line(1, QStringLiteral("InitGraphics();"));
    c.line(1, QString());
    if (options.useBacklight) {
        c.line(1, QStringLiteral("gfx_BacklightOn();"));
        c.empty();
    }
    if (usb) {
        c.line(1, QStringLiteral("usb_init_cs();"));
        c.empty();
    }
    c.line(1, QStringLiteral("while(TRUE)"));
    c.line(1, QStringLiteral("{"));
    c.line(2, QStringLiteral("DisplayTask();"));
    c.line(2, QStringLiteral("gfx_TouchTask();"));
    if (options.useBacklight)
        c.line(2, QStringLiteral("gfx_BacklightTask();"));
    if (options.useSerial) {
        c.empty();
        if (usb) {
            c.line(2, QStringLiteral("usb_task();"));
            c.empty();
            // Over USB the serial task runs only while the device is attached, enumerated and
            // connected; over a UART it runs on every pass.
            c.line(2, QStringLiteral("if(usb_attached() && usb_enumerated() && usb_cdc_connected())"));
            c.line(3, QStringLiteral("gfx_SerialTask();"));
        } else {
            c.line(2, QStringLiteral("gfx_SerialTask();"));
        }
    }
    if (userFunction) {
        c.empty();
        c.line(2, cnames::CallStatement(options.userFunction));
    }
    c.line(1, QStringLiteral("}"));
    c.line(QStringLiteral("}"));
    return c;
}

} // namespace pw::generator
