// The bot plays the soak as it plays the game: its own source, compiled into this test.
#include "app/lane_planner.cpp"
