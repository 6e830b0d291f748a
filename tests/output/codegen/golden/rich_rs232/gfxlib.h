#ifndef __GFXLIB_H__
#define __GFXLIB_H__

#define MAX_FONT_CHARACTERS 97

#include <gfx_graphics.h>

typedef enum {
	WINDOW_MAIN_MENU = 1,
	WINDOW_POPUP = 2,
	WINDOW_SETTINGS = 3,
} WINDOW;

WINDOW g_CurrentWindow = WINDOW_MAIN_MENU;
WINDOW g_PreviousWindow = 0;
WINDOW g_pWindow = 0;

typedef enum {
	IMG_ID_MAIN_MENU_BACKGROUND = 0,
	IMG_ID_MAIN_MENU_KEYPAD = 1,
	IMG_ID_MAIN_MENU_STATUSBAR = 2,
	IMG_ID_POPUP_2ND_ICON = 5,
	IMG_ID_SETTINGS_OK_BUTTON = 3,
	IMG_ID_SETTINGS_KEYPAD_1 = 4,
	IMG_ID_NONE = 0xFF,
} IMG_ID;

typedef enum {
	IMG_BACKGROUND = 0,
	IMG_KEYPAD = 1,
	IMG_STATUSBAR = 2,
	IMG_OK_BUTTON = 4,
	IMG_2ND_ICON = 5,
} IMG;

typedef enum {
	KEYPAD_AREA_KEY_A = 0,
	KEYPAD_AREA_KEY_ESC = 1,
	KEYPAD_AREA_DEL = 2,
	KEYPAD_AREA_DISPLAY = 3,
	KEYPAD_AREA_CLEAR = 4,
} KEYPAD_AREA;

typedef enum {
	STATUSBAR_AREA_MSG = 0,
	STATUSBAR_AREA_NOTE = 1,
} STATUSBAR_AREA;

typedef enum {
	OK_BUTTON_AREA_PRESS = 0,
} OK_BUTTON_AREA;

typedef enum {
	_2ND_ICON_AREA_TAP = 0,
} _2ND_ICON_AREA;

typedef enum {
	FONT_TYPE_DEFAULT_8X8 = 0,
	FONT_TYPE_ARIAL_BOLD_12X16 = 1,
	FONT_TYPE_COURIER_NEW_8X13 = 2,
} FONT_TYPE;

typedef enum {
	FONT_CHARACTER_ARIAL_BOLD_12X16_ARROW_UP = 127,
	FONT_CHARACTER_ARIAL_BOLD_12X16_DEGREE = 128,
} FONT_CHARACTER_ARIAL_BOLD_12X16;

typedef struct {
	HANDLE_ID Handle;
	IMG_ID ImageId;
} IMAGE_HANDLES;

IMAGE_HANDLES *g_ImageHandles = NULL;
uint16_t g_ImageHandlesCount = 0;

char *g_MainMenuEditStr[3] = {NULL, NULL, NULL};
char *g_SettingsEditStr[1] = {NULL};

void InitGraphics(void);
void DisplayWindow(WINDOW Index, int1 RemoveWindows = FALSE);
void RemoveWindow(void);
void DisplayTask(void);

void AssociateHandleToImageId(HANDLE_ID Handle, IMG_ID Id);
IMG_ID GetImageId(HANDLE_ID Handle);
HANDLE_ID GetImageHandle(IMG_ID ImageId);
void DisplayImage(IMG_ID Image);
void RemoveImage(IMG_ID ImageId, int1 Redraw);
void RemoveAllImages(void);
void DisplayCharacter(IMG_ID ImageId, uint8_t AreaId, char **EditStr, char Character, uint8_t Font, uint16_t fColor, uint16_t bColor);
void RemoveCharacter(IMG_ID ImageId, uint8_t AreaId, char **EditStr, uint8_t Font, uint16_t fColor, uint16_t bColor);
void TouchTask(HANDLE_ID HandleId, uint8_t AreaId, TOUCH_TYPE Kind, uint16_t x, uint16_t y);

#endif
