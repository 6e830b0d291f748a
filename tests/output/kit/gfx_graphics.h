/* Stand-in for the kit's display library header: the types, constants and
   functions that generated code uses, so the code can be compiled on a PC. */
#ifndef GFX_GRAPHICS_H
#define GFX_GRAPHICS_H

#include <stdint.h>
#include <stdlib.h>
#include <string.h>

typedef _Bool int1;
#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

typedef uint16_t HANDLE_ID;

typedef enum {
	TOUCH_TYPE_PRESSED,
	TOUCH_TYPE_PRESSING,
	TOUCH_TYPE_RELEASED
} TOUCH_TYPE;

typedef struct {
	int16_t xOffset, yOffset;
	int16_t xScale, yScale;
} TOUCH_CAL;

typedef enum {
	DISPLAY_HORIZONTAL,
	DISPLAY_VERTICAL
} DISPLAY_ORIENTATION;

#define FILL_ALL 0

#ifndef TOUCH_UPDATE_RATE
#define TOUCH_UPDATE_RATE 10
#endif

typedef void (*TOUCH_CALLBACK)(HANDLE_ID HandleId, uint8_t AreaId, TOUCH_TYPE Kind, uint16_t x, uint16_t y);

/* Declared by the user's program before InitGraphics() runs. */
extern TOUCH_CAL TouchCal;
extern DISPLAY_ORIENTATION gfx_DisplayOrientation;

void gfx_InitGraphics(TOUCH_CAL Cal);
void gfx_SetTouchCallback(TOUCH_CALLBACK Callback, int1 Enable, int1 Immediate);
void gfx_ClearScreen(uint16_t Color, int1 Redraw);
HANDLE_ID gfx_DisplayImage(uint16_t Image, uint16_t x, uint16_t y);
HANDLE_ID gfx_GetImageHandle(uint16_t Image);
void gfx_RemoveImage(HANDLE_ID Handle, int1 Redraw);
void gfx_RemoveAllImages(void);
void gfx_DisplayString(HANDLE_ID Handle, uint8_t AreaId, uint8_t Font, uint16_t fColor, uint16_t bColor, char *Str);
void gfx_FillArea(HANDLE_ID Handle, uint8_t AreaId, uint8_t Fill, uint16_t Pattern, uint16_t Color);
void gfx_TouchTask(void);
void gfx_SerialTask(void);
void gfx_BacklightOn(void);
void gfx_BacklightTask(void);

#endif
