#include "cekirdek/modeller.h"
