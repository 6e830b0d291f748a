/* Stand-in for the kit's board header. */
#ifndef DEVKIT_24EP512GU810_H
#define DEVKIT_24EP512GU810_H

void InitHW(void);

#endif
