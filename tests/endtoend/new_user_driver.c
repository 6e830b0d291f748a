/* The screens a new user made: Main shows Home, whose area Open starts
   window Settings, which shows Options. */
#include "gfxlib.c"
#include "driver_common.h"

int main(void)
{
	InitGraphics();
	DisplayTask();
	showWindows();
	touch(GetImageHandle(IMG_ID_MAIN_HOME), HOME_AREA_OPEN);
	DisplayTask();
	showWindows();
	printf("Settings is current: %d\n", g_CurrentWindow == WINDOW_SETTINGS);
	printf("Home shown: %d\n", GetImageHandle(IMG_ID_MAIN_HOME) != 0xFFFF);
	printf("Options shown: %d\n", GetImageHandle(IMG_ID_SETTINGS_OPTIONS) != 0xFFFF);
	RemoveAllImages();
	return 0;
}
