#ifndef __GFXLIB_H__
#define __GFXLIB_H__

#include <gfx_graphics.h>

typedef enum {
	WINDOW_MAIN = 1,
} WINDOW;

WINDOW g_CurrentWindow = WINDOW_MAIN;
WINDOW g_PreviousWindow = 0;
WINDOW g_pWindow = 0;

typedef enum {
	IMG_ID_MAIN_BUTTON = 0,
	IMG_ID_NONE = 0xFF,
} IMG_ID;

typedef enum {
	IMG_BUTTON = 0,
} IMG;

typedef enum {
	BUTTON_AREA_PRESS = 0,
} BUTTON_AREA;

typedef enum {
	FONT_TYPE_DEFAULT_8X8 = 0,
} FONT_TYPE;

typedef struct {
	HANDLE_ID Handle;
	IMG_ID ImageId;
} IMAGE_HANDLES;

IMAGE_HANDLES *g_ImageHandles = NULL;
uint16_t g_ImageHandlesCount = 0;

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
