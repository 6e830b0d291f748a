/*
 * Drives the generated library through a scripted session against the recording display library
 * and prints edit strings, window indices and handle counts between the steps, so the output can
 * be checked as a transcript. It edits text on the main menu keypad and status bar, enters
 * settings and confirms, adds a popup window and removes it again, then reopens the main menu. It
 * finishes by exercising the image-handle table and character deletion directly, and removes every
 * image last.
 */
#include "gfxlib.c"
#include "driver_common.h"

/* Each prints only its name, so a call from the generated library shows in the transcript. */
void Beep(void) { printf("Beep\n"); }
void Log(void) { printf("Log\n"); }
void UpdateMain(void) { printf("UpdateMain\n"); }

int main(void)
{
	HANDLE_ID keypad, status, pad, ok;

	InitGraphics();
	DisplayTask();
	keypad = GetImageHandle(IMG_ID_MAIN_MENU_KEYPAD);
	status = GetImageHandle(IMG_ID_MAIN_MENU_STATUSBAR);

	touch(keypad, KEYPAD_AREA_KEY_ESC);
	touch(keypad, KEYPAD_AREA_KEY_A);
	touch(keypad, KEYPAD_AREA_KEY_A);
	printText("display", g_MainMenuEditStr[0]);
	printText("message", g_MainMenuEditStr[1]);
	touch(keypad, KEYPAD_AREA_DEL);
	touch(keypad, KEYPAD_AREA_DEL);
	printText("display", g_MainMenuEditStr[0]);
	touch(keypad, KEYPAD_AREA_CLEAR);
	printText("message", g_MainMenuEditStr[1]);
	touch(keypad, KEYPAD_AREA_DISPLAY);
	touch(keypad, 99);

	touch(status, STATUSBAR_AREA_MSG);
	showWindows();
	DisplayTask();
	/* The settings images are looked up only after DisplayTask has drawn the new window, since
	   GetImageHandle answers with the newest handle shown for an image. */
	pad = GetImageHandle(IMG_ID_SETTINGS_KEYPAD_1);
	ok = GetImageHandle(IMG_ID_SETTINGS_OK_BUTTON);
	touch(pad, KEYPAD_AREA_KEY_A);
	touch(pad, KEYPAD_AREA_KEY_ESC);
	touch(pad, KEYPAD_AREA_CLEAR);
	touch(pad, KEYPAD_AREA_DISPLAY);
	touch(ok, OK_BUTTON_AREA_PRESS);
	showWindows();

	/* Add Window keeps the window to go back to. */
	DisplayWindow(WINDOW_POPUP, TRUE);
	DisplayTask();
	touch(GetImageHandle(IMG_ID_POPUP_2ND_ICON), _2ND_ICON_AREA_TAP);
	showWindows();
	DisplayTask();
	RemoveWindow();
	showWindows();

	/* Main Menu again, text in all three boxes, then Remove Window. */
	DisplayWindow(WINDOW_MAIN_MENU, TRUE);
	DisplayTask();
	/* Fetched again because the recording library gives an image a fresh handle each time it is
	   shown, so the handles taken earlier no longer name the redrawn images. */
	keypad = GetImageHandle(IMG_ID_MAIN_MENU_KEYPAD);
	status = GetImageHandle(IMG_ID_MAIN_MENU_STATUSBAR);
	touch(keypad, KEYPAD_AREA_KEY_ESC);
	touch(keypad, KEYPAD_AREA_KEY_A);
	/* The note string is set by hand, with room for three characters and the terminator, so all
	   three edit boxes hold text before the status bar touch. */
	g_MainMenuEditStr[2] = malloc(4);
	strcpy(g_MainMenuEditStr[2], "abc");
	touch(status, STATUSBAR_AREA_NOTE);
	printText("display", g_MainMenuEditStr[0]);
	printText("message", g_MainMenuEditStr[1]);
	printText("note", g_MainMenuEditStr[2]);

	/* A handle listed twice leaves the table with neither entry. */
	AssociateHandleToImageId(77, IMG_ID_MAIN_MENU_KEYPAD);
	AssociateHandleToImageId(78, IMG_ID_MAIN_MENU_BACKGROUND);
	AssociateHandleToImageId(77, IMG_ID_MAIN_MENU_KEYPAD);
	printf("handles before %u\n", g_ImageHandlesCount);
	RemoveImage(IMG_ID_MAIN_MENU_KEYPAD, FALSE);
	printf("handles after %u, image of 77 %d, image of 78 %d\n", g_ImageHandlesCount,
	       GetImageId(77), GetImageId(78));
	RemoveImage(IMG_ID_MAIN_MENU_BACKGROUND, FALSE);
	printf("handles at the end %u, table %s\n", g_ImageHandlesCount, g_ImageHandles ? "kept" : "freed");

	/* Deleting from an empty string frees it without touching memory before it. */
	g_MainMenuEditStr[0] = malloc(1);
	g_MainMenuEditStr[0][0] = '\0';
	/* The arguments after the string pointer are passed here as 0, 0 and 0xFFFF. */
	RemoveCharacter(IMG_ID_MAIN_MENU_KEYPAD, KEYPAD_AREA_DISPLAY, &g_MainMenuEditStr[0], 0, 0, 0xFFFF);
	printText("display", g_MainMenuEditStr[0]);

	RemoveAllImages();
	return 0;
}
