/* A recording implementation of the stand-in display library: every call is
   printed, so a test sees what the kit would be asked to do. Handles count up
   from 1; gfx_GetImageHandle finds the newest handle shown for an image. */
#include "gfx_graphics.h"

#include <stdio.h>

/* Defined here because the header only declares these as extern for the user's program. */
TOUCH_CAL TouchCal;
DISPLAY_ORIENTATION gfx_DisplayOrientation = DISPLAY_HORIZONTAL;

/* Once 64 images are recorded, further images still get handles but are not listed, so
   GetImageHandle answers 0xFFFF for them. */
#define MAX_SHOWN 64
static struct { HANDLE_ID handle; uint16_t image; } shown[MAX_SHOWN];
static int shownCount;
/* Counts up from 1 and is never reset, not even by gfx_RemoveAllImages, so a handle is not reused
   within one run. */
static HANDLE_ID nextHandle = 1;

/* Escapes bytes below 0x20 and from 0x7F up as \xNN, so a newline prints as \x0A and the line
   stays single. */
static void printString(const char *s)
{
	putchar('"');
	for (; *s; s++) {
		unsigned char c = (unsigned char)*s;
		if (c < 0x20 || c >= 0x7F)
			printf("\\x%02X", c);
		else
			putchar(c);
	}
	putchar('"');
}

void gfx_InitGraphics(TOUCH_CAL Cal)
{
	(void)Cal;
	printf("InitGraphics\n");
}

void gfx_SetTouchCallback(TOUCH_CALLBACK Callback, int1 Enable, int1 Immediate)
{
	printf("SetTouchCallback %s %d %d\n", Callback ? "set" : "null", Enable, Immediate);
}

void gfx_ClearScreen(uint16_t Color, int1 Redraw)
{
	printf("ClearScreen 0x%04X %d\n", Color, Redraw);
}

HANDLE_ID gfx_DisplayImage(uint16_t Image, uint16_t x, uint16_t y)
{
	HANDLE_ID handle = nextHandle++;
	if (shownCount < MAX_SHOWN) {
		shown[shownCount].handle = handle;
		shown[shownCount].image = Image;
		shownCount++;
	}
	printf("DisplayImage image=%u at %u,%u -> handle %u\n", Image, x, y, handle);
	return handle;
}

HANDLE_ID gfx_GetImageHandle(uint16_t Image)
{
	/* Searches from the newest entry, so an image shown twice yields its latest handle. */
	for (int i = shownCount - 1; i >= 0; i--)
		if (shown[i].image == Image)
			return shown[i].handle;
	return 0xFFFF;
}

static void forget(HANDLE_ID Handle)
{
	/* Compacts the table in place and keeps its order, dropping every entry with this handle. */
	int j = 0;
	for (int i = 0; i < shownCount; i++)
		if (shown[i].handle != Handle)
			shown[j++] = shown[i];
	shownCount = j;
}

void gfx_RemoveImage(HANDLE_ID Handle, int1 Redraw)
{
	printf("RemoveImage handle=%u redraw=%d\n", Handle, Redraw);
	forget(Handle);
}

void gfx_RemoveAllImages(void)
{
	printf("RemoveAllImages\n");
	/* Empties the table while nextHandle keeps counting. */
	shownCount = 0;
}

void gfx_DisplayString(HANDLE_ID Handle, uint8_t AreaId, uint8_t Font, uint16_t fColor, uint16_t bColor, char *Str)
{
	printf("DisplayString handle=%u area=%u font=%u fg=0x%04X bg=0x%04X ", Handle, AreaId, Font, fColor, bColor);
	printString(Str);
	putchar('\n');
}

void gfx_FillArea(HANDLE_ID Handle, uint8_t AreaId, uint8_t Fill, uint16_t Pattern, uint16_t Color)
{
	printf("FillArea handle=%u area=%u fill=%u pattern=%u color=0x%04X\n", Handle, AreaId, Fill, Pattern, Color);
}

/* No work to record for these, so they do nothing. */
void gfx_TouchTask(void) {}
void gfx_SerialTask(void) {}
void gfx_BacklightOn(void) {}
void gfx_BacklightTask(void) {}
