#pragma once

// Shared records of the program, read from and written to the server's JSON.
