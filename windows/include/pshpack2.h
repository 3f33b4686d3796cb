// Stand-in for the Windows SDK's pshpack2.h: structures that follow are packed to 2 bytes, until poppack.h.
#pragma pack(push, 2)
