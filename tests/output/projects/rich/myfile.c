/* Declares Poll, a function that takes no arguments and returns nothing. */
void Poll(void);
