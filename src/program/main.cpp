/*
 * Hands the command line to the application and returns its result.
 */
#include "gui/app/CVarnholtApp.h"

int main(int argc, char **argv)
{
    return varnholt::CVarnholtApp::run(argc, argv);
}
