/* Declares Poll, which the generated USB main loop calls last on each pass. */
void Poll(void);
