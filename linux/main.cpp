#include "main/main.h"

// The Linux program: runs the application's entry in a 1360 x 860 window.
int main(int argc, char **argv)
{
    return kavrola::main::calistir(argc, argv);
}
