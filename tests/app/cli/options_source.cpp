// The option table is tested as the executable compiles it: its own source, compiled in here.
#include "app/options.cpp"
