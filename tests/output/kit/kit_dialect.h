/* Force-included (-include) before generated code is compiled with gcc. The
   kit's compiler accepts a default argument in a prototype; the test harness
   removes it from the prototype, and these macros give calls that leave it
   out the default value FALSE (0). */
#ifndef KIT_DIALECT_H
#define KIT_DIALECT_H

#define KIT_PICK_2(_1, _2, NAME, ...) NAME
#define DisplayWindow(...) KIT_PICK_2(__VA_ARGS__, DisplayWindow_2, DisplayWindow_1, )(__VA_ARGS__)
#define DisplayWindow_1(Index) DisplayWindow_2(Index, 0)

#endif
