#include "gfxlib.h"
#include <gfx_graphics.c>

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

	gfx_SetTouchCallback(TouchTask, TRUE, TRUE);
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
		case WINDOW_MAIN:
			RemoveImage(IMG_ID_MAIN_BUTTON, TRUE);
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
			case WINDOW_MAIN:
				DisplayImage(IMG_ID_MAIN_BUTTON);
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
		case IMG_ID_MAIN_BUTTON:
			AssociateHandleToImageId(gfx_DisplayImage(IMG_BUTTON, 10, 20), Image);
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
	IMG_ID ImageId;

	if(Kind == TOUCH_TYPE_PRESSED)
	{
		ImageId = GetImageId(HandleId);

		switch(g_CurrentWindow)
		{
			case WINDOW_MAIN:
				if(ImageId == IMG_ID_MAIN_BUTTON)
				{
					if(AreaId == BUTTON_AREA_PRESS)
					{
						DisplayWindow(WINDOW_MAIN, TRUE);
					}
				}
				break;
		}
	}
}
