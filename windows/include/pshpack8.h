// Stand-in for the Windows SDK's pshpack8.h: structures that follow are packed to 8 bytes, until poppack.h.
#pragma pack(push, 8)
