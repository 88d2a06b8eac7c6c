// The end of a console text: DOS function 09h writes everything before the first '$', so every
// text that the programs write with writeText ends with one. Named once for the programs, the
// machines and the 16-bit machine of the tests. Freestanding, for the DOS build too.
#pragma once

const char dollarTextEnd = '$';
