#pragma once

// The program's entry, exported by pluginsdk.dll for veltrace-sandbox.exe.
extern "C" __declspec(dllexport) int VeltraceSandboxMain(int argc, char** argv);
