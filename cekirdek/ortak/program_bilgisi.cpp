/*
 * Defines the one shared version text, empty until something assigns it.
 */
#include "cekirdek/ortak/program_bilgisi.h"

QString program_bilgisi::surum;
