/* Declares the user calls that the generated library makes when windows appear and areas are
   touched. */
void Beep(void);
void Log(void);
void UpdateMain(void);
