#pragma once

// Marks what libmex defines and MEX modules (built with hidden visibility) use.
#define MEX_API __attribute__((visibility("default")))
