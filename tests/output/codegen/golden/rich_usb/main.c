#define GLCD_PIXELS 272
#define GLCD_LINES 480

#define GFX_USE_SERIAL_INTERFACE

#define gfx_putc     usb_cdc_putc
#define gfx_getc     usb_cdc_getc
#define gfx_kbhit    usb_cdc_kbhit

#define USE_FAST_VERTICAL_DRAW

//Include Header File for PIC settings, devkit_24ep512gu810.h
//makes all the necessary settings and includes to run
//on Velk's GLCD development kit.
#include <devkit_24ep512gu810.h>

#include <usb_cdc.h>

#include "myfile.c"

#include "<PROJECT>/lib/gfxlib.c"

void main(void)
{
	//Initialize PIC Hardware, see devkit_24ep512gu810.h
	//for an example.
	InitHW();
	
	InitGraphics();
	
	gfx_BacklightOn();

	usb_init_cs();

	while(TRUE)
	{
		DisplayTask();
		gfx_TouchTask();
		gfx_BacklightTask();

		usb_task();

		if(usb_attached() && usb_enumerated() && usb_cdc_connected())
			gfx_SerialTask();

		Poll();
	}
}
