/* Stand-in for the kit's USB CDC header. */
#ifndef USB_CDC_H
#define USB_CDC_H

#include <stdint.h>

void usb_init_cs(void);
void usb_task(void);
_Bool usb_attached(void);
_Bool usb_enumerated(void);
_Bool usb_cdc_connected(void);
void usb_cdc_putc(char c);
char usb_cdc_getc(void);
_Bool usb_cdc_kbhit(void);

#endif
