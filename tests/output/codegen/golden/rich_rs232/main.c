#define GLCD_PIXELS 480
#define GLCD_LINES 272

#define GFX_USE_SERIAL_INTERFACE

//Include Header File for PIC settings, devkit_24ep512gu810.h
//makes all the necessary settings and includes to run
//on Velk's GLCD development kit.
#include <devkit_24ep512gu810.h>

#use rs232(UART2, baud=57600)

#include "gfxlib.c"

void main(void)
{
	//Initialize PIC Hardware, see devkit_24ep512gu810.h
	//for an example.
	InitHW();
	
	InitGraphics();
	
	while(TRUE)
	{
		DisplayTask();
		gfx_TouchTask();

		gfx_SerialTask();
	}
}
