#pragma once

#include <QString>

#include <functional>

namespace pw {

class KitPort;

// The open project's serial port and baud rate, from [COM] of project.ini.
// They stay as loaded until the next project is loaded.
constexpr int NoPortChosen = -1;
constexpr int AutoPort = 1000;      // find the kit by its USB identity
constexpr int NoBaudChosen = -1;
constexpr int DefaultKitBaud = 115200;

inline int SelectedPort = NoPortChosen;
inline int SelectedBaud = NoBaudChosen;

// Reads [COM] Port and Baud into SelectedPort and SelectedBaud. A port below
// -1 or a baud rate below 1 reads as none chosen (the file is left as it is).
void ReadComChoice();

// The rate the main window's SetBaudRate would choose: it checks the menus
// as well as storing the rate. Without one installed the rate is only taken
// and stored. Returns the previous setter.
using BaudRateSetter = std::function<void(int baud)>;
BaudRateSetter setBaudRateSetter(BaudRateSetter setter);
// Takes baud as SelectedBaud when it differs and writes it to the project.
void StoreBaudRate(int baud);

// Port item captions: the number between "COM" and the ")" after it (ok
// false when that is no number); 1000 for a caption with "Auto"; else 0.
int PortNumberOfCaption(const QString &caption, bool *ok);
// Baud item captions without their first "&"; ok false for "Other".
int BaudOfCaption(const QString &caption, bool *ok);

// The first steps of every kit operation: finds the port (the kit search for
// "Auto" or none chosen), makes sure a baud rate is chosen, opens port with
// 8N1, no flow control, DTR and RTS on. On failure shows why and returns
// false with the port closed.
bool OpenKitPort(KitPort &port);

} // namespace pw
