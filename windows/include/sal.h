// Stand-in for sal.h, Visual C++'s source-code annotation language: MSVC's code analysis reads the
// annotations, compilers ignore them, so each one that MSVC's standard library and the C headers use
// is empty here.
#pragma once

#define _Analysis_assume_(expr)
#define _Check_return_
#define _Check_return_opt_
#define _Deref_post_opt_valid_
#define _Field_z_
#define _Guarded_by_(lock)
#define _In_
#define _In_opt_
#define _In_opt_z_
#define _In_range_(low, high)
#define _In_reads_(size)
#define _In_z_
#define _Inout_
#define _Inout_bytecount_(size)
#define _Inout_opt_
#define _Out_
#define _Out_opt_
#define _Out_writes_(size)
#define _Out_writes_all_(size)
#define _Out_writes_bytes_(size)
#define _Out_writes_opt_(size)
#define _Out_writes_z_(size)
#define _Outptr_opt_result_maybenull_
#define _Post_equal_to_(expr)
#define _Post_readable_size_(size)
#define _Post_satisfies_(expr)
#define _Pre_satisfies_(expr)
#define _Printf_format_string_
#define _Ret_z_
#define _Success_(expr)
#define _When_(condition, annotations)
