// Stand-in for the Windows SDK's pshpack4.h: structures that follow are packed to 4 bytes, until poppack.h.
#pragma pack(push, 4)
