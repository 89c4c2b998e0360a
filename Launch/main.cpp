// The Vendrake program: the game's process-wide objects around the entry.
#include "Launch/GameGlobals.h"
#include "Launch/LaunchMain.h"

int main(int argc, char** argv)
{
    // Constructed before the entry runs, destroyed in reverse order after it returns.
    FGameGlobals Globals;
    return LaunchMain(argc, argv);
}
