#include "gfxlib.h"
#include <gfx_graphics.c>

//Warning the following include files are copied from the Panelwright's Project folder
//to the Library's folder every time the Panelwright is used to generate C Code.
#include "userfuncs.h"
#include "settings.h"

///////////////////////////////////////////////////////////////////////////////
// InitGraphics()
//
// Used to initialize the display and touch settings for the gfx_graphics.c
// driver.  The global variable TouchCal of type TOUCH_CAL must be declared and
// initialized before this function is called.
//
///////////////////////////////////////////////////////////////////////////////
void InitGraphics(void)
{
	gfx_InitGraphics(TouchCal);
	gfx_DisplayOrientation = DISPLAY_VERTICAL;

	gfx_SetTouchCallback(TouchTask, TRUE, FALSE);
}

///////////////////////////////////////////////////////////////////////////////
// DisplayWindow()
//
// Used to specify the Window to be displayed by the DisplayTask() function.
// Also has optional parameter to specify whether to remove all windows from
// display.
//
// Parameters:
//    Index - the Index of the Window to display.
//
//    RemoveWindows - optional parameter specifying whether to remove windows
//                    that are already being displayed.  TRUE - remove windows,
//                    FALSE - don't remove windows.  Defaults to FALSE.
//
///////////////////////////////////////////////////////////////////////////////
void DisplayWindow(WINDOW Index, int1 RemoveWindows = FALSE)
{
	if(RemoveWindows)
	{
		RemoveAllImages();
		g_PreviousWindow = 0;
		g_pWindow = 0;
	}
	else if(Index != g_CurrentWindow)
		g_pWindow = g_CurrentWindow;
	
	g_CurrentWindow = Index;
}

///////////////////////////////////////////////////////////////////////////////
// RemoveWindow()
//
// Used to remove the last Window that was displayed with the DisplayWindow()
// function.
//
///////////////////////////////////////////////////////////////////////////////
void RemoveWindow(void)
{
	switch(g_CurrentWindow)
	{
		case WINDOW_MAIN_MENU:
			RemoveImage(IMG_ID_MAIN_MENU_BACKGROUND, FALSE);
			RemoveImage(IMG_ID_MAIN_MENU_KEYPAD, FALSE);
			RemoveImage(IMG_ID_MAIN_MENU_STATUSBAR, TRUE);
			break;
		case WINDOW_POPUP:
			RemoveImage(IMG_ID_POPUP_2ND_ICON, TRUE);
			break;
		case WINDOW_SETTINGS:
			RemoveImage(IMG_ID_SETTINGS_OK_BUTTON, FALSE);
			RemoveImage(IMG_ID_SETTINGS_KEYPAD_1, TRUE);
			break;
	}
	
	g_CurrentWindow = g_pWindow;
	g_PreviousWindow = g_pWindow;
}

///////////////////////////////////////////////////////////////////////////////
// DisplayTask()
//
// Task function that displays the Window specified by the DisplayWindow()
// function.  This should be called once per iteration of the programs main
// loop.
//
///////////////////////////////////////////////////////////////////////////////
void DisplayTask(void)
{
	if(g_CurrentWindow != g_PreviousWindow)
	{
		switch(g_CurrentWindow)
		{
			case WINDOW_MAIN_MENU:
				gfx_ClearScreen(0xFFFF, FALSE);
				DisplayImage(IMG_ID_MAIN_MENU_BACKGROUND);
				DisplayImage(IMG_ID_MAIN_MENU_KEYPAD);
				DisplayImage(IMG_ID_MAIN_MENU_STATUSBAR);

				UpdateMain();
				break;
			case WINDOW_POPUP:
				gfx_ClearScreen(0x001F, FALSE);
				DisplayImage(IMG_ID_POPUP_2ND_ICON);
				break;
			case WINDOW_SETTINGS:
				DisplayImage(IMG_ID_SETTINGS_OK_BUTTON);
				DisplayImage(IMG_ID_SETTINGS_KEYPAD_1);

				Log();
				break;
		}

		g_PreviousWindow = g_CurrentWindow;
	}
}

///////////////////////////////////////////////////////////////////////////////

void AssociateHandleToImageId(HANDLE_ID Handle, IMG_ID Id)
{
	IMAGE_HANDLES *Ptr;

	if(Handle != 0xFFFF)
	{
		Ptr = realloc(g_ImageHandles, sizeof(IMAGE_HANDLES) * (g_ImageHandlesCount + 1));

		if(Ptr != NULL)
		{
			g_ImageHandles = Ptr;

			g_ImageHandles[g_ImageHandlesCount].Handle = Handle;
			g_ImageHandles[g_ImageHandlesCount].ImageId = Id;

			g_ImageHandlesCount++;
		}
	}
}

IMG_ID GetImageId(HANDLE_ID Handle)
{
	uint16_t i;
	IMG_ID Id = IMG_ID_NONE;

	for(i=0;i<g_ImageHandlesCount;i++)
	{
		if(g_ImageHandles[i].Handle == Handle)
		{
			Id = (IMG_ID)g_ImageHandles[i].ImageId;
			break;
		}
	}

	return(Id);
}

HANDLE_ID GetImageHandle(IMG_ID ImageId)
{
	int16_t i;
	HANDLE_ID Handle = 0xFFFF;
	
	for(i=(g_ImageHandlesCount - 1);i>=0;i--)
	{
		if(g_ImageHandles[i].ImageId == ImageId)
		{
			Handle = g_ImageHandles[i].Handle;
			break;
		}
	}
	
	return(Handle);
}

void DisplayImage(IMG_ID Image)
{
	switch(Image)
	{
		case IMG_ID_MAIN_MENU_BACKGROUND:
			AssociateHandleToImageId(gfx_DisplayImage(IMG_BACKGROUND, 0, 0), Image);
			break;
		case IMG_ID_MAIN_MENU_KEYPAD:
			AssociateHandleToImageId(gfx_DisplayImage(IMG_KEYPAD, 10, 40), Image);
			break;
		case IMG_ID_MAIN_MENU_STATUSBAR:
			AssociateHandleToImageId(gfx_DisplayImage(IMG_STATUSBAR, 0, 250), Image);
			break;
		case IMG_ID_POPUP_2ND_ICON:
			AssociateHandleToImageId(gfx_DisplayImage(IMG_2ND_ICON, 5, 5), Image);
			break;
		case IMG_ID_SETTINGS_OK_BUTTON:
			AssociateHandleToImageId(gfx_DisplayImage(IMG_OK_BUTTON, 200, 200), Image);
			break;
		case IMG_ID_SETTINGS_KEYPAD_1:
			AssociateHandleToImageId(gfx_DisplayImage(IMG_KEYPAD, 10, 40), Image);
			break;
	}
}

void RemoveImage(IMG_ID ImageId, int1 Redraw)
{
	uint16_t i,j;
	HANDLE_ID Handle;

	Handle = GetImageHandle(ImageId);
	
	if(Handle != 0xFFFF)
	{
		gfx_RemoveImage(Handle, Redraw);
		
		for(i=0,j=0;i<g_ImageHandlesCount;i++)
		{
			if(g_ImageHandles[i].Handle != Handle)
			{
				if(j != i)
					memcpy(&g_ImageHandles[j], &g_ImageHandles[i], sizeof(IMAGE_HANDLES));
				j++;
			}
		}
		
		g_ImageHandlesCount = j;
		
		if(g_ImageHandlesCount == 0)
		{
			free(g_ImageHandles);
			g_ImageHandles = NULL;
		}
	}
}

void RemoveAllImages(void)
{
	uint16_t i;

	for(i=0;i<3;i++)
	{
		if(g_MainMenuEditStr[i] != NULL)
		{
			free(g_MainMenuEditStr[i]);
			g_MainMenuEditStr[i] = NULL;
		}
	}

	if(g_SettingsEditStr[0] != NULL)
	{
		free(g_SettingsEditStr[0]);
		g_SettingsEditStr[0] = NULL;
	}

	if(g_ImageHandles != NULL)
	{
		free(g_ImageHandles);
		g_ImageHandles = NULL;
		g_ImageHandlesCount = 0;
	}

	gfx_RemoveAllImages();
}

void DisplayCharacter(IMG_ID ImageId, uint8_t AreaId, char **EditStr, char Character, uint8_t Font, uint16_t fColor, uint16_t bColor)
{
	char *TempStr;
	uint16_t Index;

	if(*EditStr == NULL)
	{
		TempStr = malloc(2);
		Index = 0;
	}
	else
	{
		TempStr = *EditStr;
		Index = strlen(TempStr);
		TempStr = realloc(TempStr, Index + 2);
	}

	if(TempStr != NULL)
	{
		TempStr[Index++] = Character;
		TempStr[Index] = '\0';
		*EditStr = TempStr;

		gfx_DisplayString(GetImageHandle(ImageId), AreaId, Font, fColor, bColor, TempStr);
	}
}

void RemoveCharacter(IMG_ID ImageId, uint8_t AreaId, char **EditStr, uint8_t Font, uint16_t fColor, uint16_t bColor)
{
	uint16_t Index;
	char *TempStr;

	if(*EditStr != NULL)
	{
		TempStr = *EditStr;
		Index = strlen(TempStr);

		gfx_FillArea(GetImageHandle(ImageId), AreaId, FILL_ALL, 0, bColor);

		if(Index > 1)
		{
			Index--;
			TempStr[Index] = '\0';
			TempStr = realloc(TempStr, Index + 1);

			if(TempStr != NULL)
				*EditStr = TempStr;

			gfx_DisplayString(GetImageHandle(ImageId), AreaId, Font, fColor, bColor, *EditStr);
		}
		else
		{
			free(TempStr);
			*EditStr = NULL;
		}
	}
}

void TouchTask(HANDLE_ID HandleId, uint8_t AreaId, TOUCH_TYPE Kind, uint16_t x, uint16_t y)
{
	static HANDLE_ID pHandle = 0xFFFF;
	static uint8_t pArea = 0xFF;
	static uint8_t TouchCount;
	IMG_ID ImageId;
	uint16_t i;

	if((Kind == TOUCH_TYPE_PRESSED) || (Kind == TOUCH_TYPE_PRESSING))
	{
		if(pHandle == 0xFFFF)
		{
			pHandle = HandleId;
			pArea = AreaId;
			
			TouchCount = 1;
		}
		else
		{
			if((HandleId == pHandle) && (AreaId == pArea))
			{
				if(++TouchCount >= TOUCH_COUNT_MIN)
					g_IsPressed = TRUE;
			}
			else if(g_IsPressed == FALSE)
			{
				pHandle = HandleId;
				pArea = AreaId;
				TouchCount = 1;
			}
		}
	}
	else
	{
		pHandle = 0xFFFF;
		pArea = 0xFF;
		TouchCount = 0;
		
		g_IsPressed = FALSE;
	}
	
	if(g_IsPressed && (g_IsPressed != g_pIsPressed))
	{
		ImageId = GetImageId(HandleId);

		switch(g_CurrentWindow)
		{
			case WINDOW_MAIN_MENU:
				if(ImageId == IMG_ID_MAIN_MENU_KEYPAD)
				{
					if(AreaId == KEYPAD_AREA_CLEAR)
					{
						HandleId = gfx_GetImageHandle(2);

						if(HandleId != 0xFFFF)
						{
							gfx_FillArea(GetImageHandle(IMG_ID_MAIN_MENU_STATUSBAR), STATUSBAR_AREA_MSG, FILL_ALL, 0, 0x8410);

							if(g_MainMenuEditStr[1] != NULL)
							{
								free(g_MainMenuEditStr[1]);
								g_MainMenuEditStr[1] = NULL;
							}
						}
					}
					else if(AreaId == KEYPAD_AREA_DEL)
					{
						RemoveCharacter(IMG_ID_MAIN_MENU_KEYPAD, KEYPAD_AREA_DISPLAY, &g_MainMenuEditStr[0], FONT_TYPE_ARIAL_BOLD_12X16, 0x001F, 0xFFFF);
					}
					else if(AreaId == KEYPAD_AREA_DISPLAY)
					{
						Beep();
					}
					else if(AreaId == KEYPAD_AREA_KEY_A)
					{
						HandleId = gfx_GetImageHandle(2);

						if(HandleId != 0xFFFF)
						{
							DisplayCharacter(IMG_ID_MAIN_MENU_STATUSBAR, STATUSBAR_AREA_MSG, &g_MainMenuEditStr[1], 'A', FONT_TYPE_COURIER_NEW_8X13, 0x07E0, 0x8410);
						}
					}
					else if(AreaId == KEYPAD_AREA_KEY_ESC)
					{
						DisplayCharacter(IMG_ID_MAIN_MENU_KEYPAD, KEYPAD_AREA_DISPLAY, &g_MainMenuEditStr[0], '\x1B', FONT_TYPE_ARIAL_BOLD_12X16, 0x001F, 0xFFFF);
					}
				}
				else if(ImageId == IMG_ID_MAIN_MENU_STATUSBAR)
				{
					if(AreaId == STATUSBAR_AREA_MSG)
					{
						DisplayWindow(WINDOW_SETTINGS, TRUE);

						Log();
					}
					else if(AreaId == STATUSBAR_AREA_NOTE)
					{
						RemoveWindow();

						for(i=0;i<3;i++)
						{
							if(g_MainMenuEditStr[i] != NULL)
							{
								free(g_MainMenuEditStr[i]);
								g_MainMenuEditStr[i] = NULL;
							}
						}
					}
				}
				break;
			case WINDOW_POPUP:
				if(ImageId == IMG_ID_POPUP_2ND_ICON)
				{
					if(AreaId == _2ND_ICON_AREA_TAP)
					{
						DisplayWindow(WINDOW_SETTINGS);
					}
				}
				break;
			case WINDOW_SETTINGS:
				if(ImageId == IMG_ID_SETTINGS_KEYPAD_1)
				{
					if(AreaId == KEYPAD_AREA_CLEAR)
					{
						HandleId = gfx_GetImageHandle(4);

						if(HandleId != 0xFFFF)
						{
							gfx_FillArea(GetImageHandle(IMG_ID_SETTINGS_OK_BUTTON), OK_BUTTON_AREA_PRESS, FILL_ALL, 0, 0x07FF);
						}
					}
					else if(AreaId == KEYPAD_AREA_DEL)
					{
					}
					else if(AreaId == KEYPAD_AREA_DISPLAY)
					{
					}
					else if(AreaId == KEYPAD_AREA_KEY_A)
					{
						gfx_DisplayImage(IMG_2ND_ICON, 100, 50);
					}
					else if(AreaId == KEYPAD_AREA_KEY_ESC)
					{
						gfx_RemoveImage(gfx_GetImageHandle(IMG_2ND_ICON), TRUE);
					}
				}
				else if(ImageId == IMG_ID_SETTINGS_OK_BUTTON)
				{
					if(AreaId == OK_BUTTON_AREA_PRESS)
					{
						RemoveWindow();

						Beep();

						if(g_SettingsEditStr[0] != NULL)
						{
							free(g_SettingsEditStr[0]);
							g_SettingsEditStr[0] = NULL;
						}
					}
				}
				break;
		}
	}
	
	if(g_IsPressed != g_pIsPressed)
		g_pIsPressed = g_IsPressed;
}
