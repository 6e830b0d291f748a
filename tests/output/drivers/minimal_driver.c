/*
 * Starts the generated library, draws, presses the main button, redraws and removes every image.
 */
#include "gfxlib.c"
#include "driver_common.h"

int main(void)
{
	InitGraphics();
	DisplayTask();
	showWindows();
	touch(GetImageHandle(IMG_ID_MAIN_BUTTON), BUTTON_AREA_PRESS);
	showWindows();
	DisplayTask();
	printf("handles %u\n", g_ImageHandlesCount);
	RemoveAllImages();
	return 0;
}
