/* Helpers of the drivers that run generated libraries against the recording
   display library. Each driver includes the generated library source first. */
#include <stdio.h>

__attribute__((unused)) static void printText(const char *label, const char *s)
{
	printf("%s = ", label);
	if (s == NULL) {
		printf("(null)\n");
		return;
	}
	putchar('"');
	for (; *s; s++) {
		unsigned char c = (unsigned char)*s;
		if (c < 0x20 || c >= 0x7F)
			printf("\\x%02X", c);
		else
			putchar(c);
	}
	printf("\"\n");
}

/* One touch as the kit reports it: pressed (and, with debouncing, held long
   enough), then released. */
static void touch(HANDLE_ID handle, uint8_t area)
{
	printf("-- touch handle %u area %u\n", handle, area);
	TouchTask(handle, area, TOUCH_TYPE_PRESSED, 0, 0);
#ifdef TOUCH_COUNT_MIN
	for (int k = 0; k < TOUCH_COUNT_MIN + 1; k++)
		TouchTask(handle, area, TOUCH_TYPE_PRESSING, 0, 0);
#endif
	TouchTask(handle, area, TOUCH_TYPE_RELEASED, 0, 0);
}

static void showWindows(void)
{
	printf("windows current=%d previous=%d back=%d\n", g_CurrentWindow, g_PreviousWindow, g_pWindow);
}
